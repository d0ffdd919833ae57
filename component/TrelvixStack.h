#pragma once
#include <cstdint>
#include <memory>

#include <QEasingCurve>
#include <QFrame>

#include "Clock.h"
#include "EffectSettings.h"
#include "Types.h"
#include "../platform/graphics/Export.h"

namespace trelvix {

class TTrelvixStackPrivate;

// A stack of pages, one shown at a time, with QStackedWidget's interface, that plays one of
// the effects from the old page to the new one whenever the current page changes.
//
// A change of page switches at once, as QStackedWidget does: currentIndex() and
// currentWidget() name the new page, and currentChanged is emitted, before setCurrentIndex
// returns. Over the pages a TTrelvix then plays the transition: the outgoing page's picture
// as the Backdrop and the incoming page's as the Bitmap (with Reverse the incoming page is the
// backdrop and the outgoing one the picture, played in reverse, so that the old page leaves),
// paced by Duration and Easing. At its end the live new page shows and TransitionDone is
// emitted. Both pictures are what the window shows over the stack's whole area (a page that
// leaves its background to its parents shows theirs, a page smaller than the stack what lies
// beside it), grabbed at the screen's device pixels, so a transition is as sharp as the pages.
// Every transition ends: at its Duration, whatever the effect's own end.
//
// No transition, just the switch: with Duration 0, with an Operation that is not an effect,
// while the stack is hidden or empty in size, and in a form designer.
//
// While a transition plays, mouse, keyboard, shortcut, touch and tablet input meant for the
// stack or anything on it is dropped, shortcuts of actions of its pages included. A second
// change finishes the running transition at once and plays the next one from what the screen
// shows. A resize carries a transition on, its pictures stretched to the new size, unless a
// side more than doubles or halves (the pictures then say too little of the pages): that, a
// hide, or removing the incoming page, ends it at once on the current page; removing the
// outgoing page lets it play on (it plays pictures only).
//
// Properties are taken by the next transition; each has a change signal, emitted once per
// real change. The shared settings (TEffectSettings; the stack plays with a FillMode of its
// own, Stretch) can also be read and set as one value. Everything runs on the GUI thread.
class TRELVIX_EXPORT TTrelvixStack : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(trelvix::TAnimationOperation Operation READ Operation WRITE SetOperation NOTIFY OperationChanged)
    Q_PROPERTY(trelvix::TAnimationModifier Modifier READ Modifier WRITE SetModifier NOTIFY ModifierChanged)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse NOTIFY ReverseChanged)
    Q_PROPERTY(int Delta READ Delta WRITE SetDelta NOTIFY DeltaChanged)
    Q_PROPERTY(int Duration READ Duration WRITE SetDuration NOTIFY DurationChanged)
    // Forms cannot hold a whole curve: they store its type, which is all Qt Designer can edit.
    Q_PROPERTY(QEasingCurve Easing READ Easing WRITE SetEasing NOTIFY EasingChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QEasingCurve::Type EasingType READ EasingType WRITE SetEasingType NOTIFY EasingChanged)
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)
    Q_PROPERTY(bool UseThread READ UseThread WRITE SetUseThread NOTIFY UseThreadChanged)
    Q_PROPERTY(bool Smooth READ Smooth WRITE SetSmooth NOTIFY SmoothChanged)

public:
    explicit TTrelvixStack(QWidget* parent = nullptr);
    ~TTrelvixStack() override;

    // QStackedWidget's interface. The first page added becomes the current one; removing the
    // current page makes its neighbour current at once. Invokable, so that forms add pages
    // through the meta-object system.
    Q_INVOKABLE int addWidget(QWidget* widget);
    Q_INVOKABLE int insertWidget(int index, QWidget* widget);
    Q_INVOKABLE void removeWidget(QWidget* widget);

    QWidget* currentWidget() const;
    int currentIndex() const;
    Q_INVOKABLE int indexOf(const QWidget* widget) const;
    Q_INVOKABLE QWidget* widget(int index) const;
    int count() const;

    // The effect of a transition (default aoFade). A value outside the table of effects
    // switches pages without one.
    TAnimationOperation Operation() const;
    void SetOperation(TAnimationOperation value);
    TAnimationModifier Modifier() const;
    void SetModifier(TAnimationModifier value);
    bool Reverse() const;
    void SetReverse(bool value);
    // As TTrelvix takes it (default 10); lengths are in device pixels.
    std::int32_t Delta() const;
    void SetDelta(std::int32_t value);
    // The length of a transition in milliseconds (default 300); 0 switches pages without one.
    // Negative values are ignored.
    int Duration() const;
    void SetDuration(int value);
    // Default OutCubic: quick at first, settling at the end.
    QEasingCurve Easing() const;
    void SetEasing(const QEasingCurve& value);
    QEasingCurve::Type EasingType() const;
    // Types that need more than a type (BezierSpline, TCBSpline, Custom) are ignored here.
    void SetEasingType(QEasingCurve::Type value);
    // Milliseconds between two frames of a transition (default 15). Values outside 1 to
    // 2^31 - 1, which would never tick, are refused with a warning.
    std::uint32_t Interval() const;
    void SetInterval(std::uint32_t value);
    // Paces the frames with a thread instead of a timer.
    bool UseThread() const;
    void SetUseThread(bool value);
    // Filtered stretching, as the control's Smooth (default true here: pages are photos of
    // text and controls, which the classic rule speckles).
    bool Smooth() const;
    void SetSmooth(bool value);

    // The settings of the transitions as one value (defaults: TEffectSettings::Transition()).
    // Setting it sets each by its own setter; Steps, Color, RGBOrder and FillMode have no
    // property of their own here (a transition is paced by time, its pictures are stretched).
    TEffectSettings Settings() const;
    void SetSettings(const TEffectSettings& settings);

    // Whether a transition is playing (its frames cover the pages).
    bool InTransition() const;
    // The clock that transitions read, by default the steady clock; tests step their own.
    void SetClock(TMonotonicClock clock);

    // Whether a form designer holds the stack: pages then switch without transitions.
    bool Designing() const;
    void SetDesigning(bool designing);

public Q_SLOTS:
    // As QStackedWidget's: an index out of range is ignored. One allowance for forms, which set
    // a stored currentIndex before they add the pages (QUiLoader, the code uic writes): an
    // index set on an empty stack that has never been shown waits for its page, which becomes
    // current when addWidget adds it; any other change of index, an insertion or a removal
    // forgets it.
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* widget);

Q_SIGNALS:
    void currentChanged(int index);
    void widgetRemoved(int index);
    // The number of pages changed (a page added or removed).
    void countChanged(int count);
    // The live current page shows again after a transition: played to its end, or ended early
    // by a resize, a hide or the removal of the incoming page. Emitted once per transition,
    // from the event loop (so that its handler may delete the stack); a transition that a
    // second change of page takes over ends with the one that follows.
    void TransitionDone();

    // The properties' change signals.
    void OperationChanged(trelvix::TAnimationOperation operation);
    void ModifierChanged(trelvix::TAnimationModifier modifier);
    void ReverseChanged(bool reverse);
    void DeltaChanged(int delta);
    void DurationChanged(int duration);
    void EasingChanged(const QEasingCurve& easing);
    void IntervalChanged(uint interval);
    void UseThreadChanged(bool useThread);
    void SmoothChanged(bool smooth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(FPrivate, TTrelvixStack)
    const std::unique_ptr<TTrelvixStackPrivate> FPrivate;
};

} // namespace trelvix
