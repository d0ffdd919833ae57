#pragma once
#include <chrono>
#include <cstdint>

#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "component/Clock.h"
#include "component/EffectSettings.h"
#include "quick/QuickPicture.h"
#include "quick/QuickTrelvix.h"

namespace trelvix {

// The QML type TrelvixStack: pages (its child items) of which one shows at a time, with
// StackLayout's interface (currentIndex, count), that plays an effect from the old page to the
// new one whenever currentIndex changes, as the widget stack does. Pages fill the stack.
//
// A change of page is at once: currentIndex names the new page. The looks of both pages are
// taken (grabToImage, at the window's device pixels), and an item of the Trelvix type plays
// them over the pages: the old page's look as the backdrop and the new one's as the picture
// (with `reversed` the other way round, played in reverse: the old page leaves). It ends at the
// duration; the new page shows and transitionFinished() is emitted, once per transition, from
// the event loop. A change while a transition plays starts the next one from the frame on the
// screen. Input meant for the stack or anything on it is held back while a transition plays.
// A resize carries a transition on, its pictures stretched, unless a side more than doubles or
// halves: that, a hide, or removing the incoming page ends it at once on the current page.
//
// No transition, just the change: with duration 0, while the stack is not shown or of no size.
// Its settings are a TEffectSettings (defaults: TEffectSettings::Transition()); properties set
// while a transition plays are taken by the next.
class TQuickTrelvixStack : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TrelvixStack)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(trelvix::TQuickTrelvix::Effect effect READ effect WRITE setEffect NOTIFY effectChanged)
    Q_PROPERTY(trelvix::TQuickTrelvix::Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(bool reversed READ reversed WRITE setReversed NOTIFY reversedChanged)
    Q_PROPERTY(int delta READ delta WRITE setDelta NOTIFY deltaChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool transitioning READ transitioning NOTIFY transitioningChanged)
    Q_PROPERTY(QObject* clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    explicit TQuickTrelvixStack(QQuickItem* parent = nullptr);
    ~TQuickTrelvixStack() override;

    int currentIndex() const;
    void setCurrentIndex(int index);
    int count() const;
    TQuickTrelvix::Effect effect() const;
    void setEffect(TQuickTrelvix::Effect effect);
    TQuickTrelvix::Direction direction() const;
    void setDirection(TQuickTrelvix::Direction direction);
    bool reversed() const;
    void setReversed(bool reversed);
    int delta() const;
    void setDelta(int delta);
    int duration() const;
    void setDuration(int milliseconds);
    QEasingCurve easing() const;
    void setEasing(const QEasingCurve& curve);
    int interval() const;
    void setInterval(int milliseconds);
    // Whether a transition plays (input to the pages is held back meanwhile).
    bool transitioning() const;
    // As Trelvix.clock: for tests, an object whose `time` property (milliseconds) transitions
    // read instead of the steady clock.
    QObject* clock() const;
    void setClock(QObject* clock);

Q_SIGNALS:
    void currentIndexChanged();
    void countChanged();
    void effectChanged();
    void directionChanged();
    void reversedChanged();
    void deltaChanged();
    void durationChanged();
    void easingChanged();
    void intervalChanged();
    void transitioningChanged();
    void clockChanged();
    void transitionFinished();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QQuickItem*> Pages() const;
    QQuickItem* Page(int index) const;
    void PagesChanged();
    void ShowOnly(QQuickItem* page);
    bool WantsTransition() const;
    void Change(QQuickItem* outgoing, QQuickItem* incoming);
    void StartWhenTaken(std::uint64_t change);
    void Ticked();
    void EndTransition();
    void SetTransitioning(bool transitioning);
    std::chrono::nanoseconds Now() const;

    TEffectSettings FSettings = TEffectSettings::Transition();
    int FCurrent = -1;
    int FCount = 0;
    QPointer<QQuickItem> FShown;     // the page on the screen (under a transition, the new one)
    TQuickTrelvix* FPlayer = nullptr;  // plays the transitions; made with the first
    TQuickPicture* FOutgoing = nullptr;
    TQuickPicture* FIncoming = nullptr;
    TQuickRun::TPicture FFromScreen;  // the frame a second change takes over from
    std::uint64_t FChange = 0;       // tells a late look which change it belongs to
    bool FTransitioning = false;
    bool FInputHeld = false;
    std::chrono::nanoseconds FStart{0};
    QSizeF FStartSize;  // the stack's size when the transition began
    QPointer<QObject> FClock;
};

} // namespace trelvix
