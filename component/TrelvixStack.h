#pragma once
#include <chrono>
#include <cstdint>

#include <QEasingCurve>
#include <QFrame>
#include <QPointer>

#include "TimePacing.h"
#include "Types.h"
#include "../platform/graphics/Bitmap.h"
#include "../platform/graphics/Export.h"

class QStackedLayout;

namespace trelvix {

class TTrelvix;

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
// Properties are taken by the next transition. Everything runs on the GUI thread.
class TRELVIX_EXPORT TTrelvixStack : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(trelvix::TAnimationOperation Operation READ Operation WRITE SetOperation)
    Q_PROPERTY(trelvix::TAnimationModifier Modifier READ Modifier WRITE SetModifier)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse)
    Q_PROPERTY(int Delta READ Delta WRITE SetDelta)
    Q_PROPERTY(int Duration READ Duration WRITE SetDuration)
    // Forms cannot hold a whole curve: they store its type, which is all Qt Designer can edit.
    Q_PROPERTY(QEasingCurve Easing READ Easing WRITE SetEasing DESIGNABLE false STORED false)
    Q_PROPERTY(QEasingCurve::Type EasingType READ EasingType WRITE SetEasingType)
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(bool UseThread READ UseThread WRITE SetUseThread)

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
    TAnimationOperation Operation() const { return FOperation; }
    void SetOperation(TAnimationOperation value) { FOperation = value; }
    TAnimationModifier Modifier() const { return FModifier; }
    void SetModifier(TAnimationModifier value) { FModifier = value; }
    bool Reverse() const { return FReverse; }
    void SetReverse(bool value) { FReverse = value; }
    // As TTrelvix takes it (default 10); lengths are in device pixels.
    std::int32_t Delta() const { return FDelta; }
    void SetDelta(std::int32_t value) { FDelta = value; }
    // The length of a transition in milliseconds (default 300); 0 switches pages without one.
    // Negative values are ignored.
    int Duration() const { return FDuration; }
    void SetDuration(int value);
    // Default OutCubic: quick at first, settling at the end.
    QEasingCurve Easing() const { return FEasing; }
    void SetEasing(const QEasingCurve& value) { FEasing = value; }
    QEasingCurve::Type EasingType() const { return FEasing.type(); }
    // Types that need more than a type (BezierSpline, TCBSpline, Custom) are ignored here.
    void SetEasingType(QEasingCurve::Type value);
    // Milliseconds between two frames of a transition (default 15). Values outside 1 to
    // 2^31 - 1, which would never tick, are refused with a warning.
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t value);
    // Paces the frames with a thread instead of a timer.
    bool UseThread() const { return FUseThread; }
    void SetUseThread(bool value) { FUseThread = value; }

    // Whether a transition is playing (its frames cover the pages).
    bool InTransition() const { return FInTransition; }
    // The clock that transitions read, by default the steady clock; tests step their own.
    void SetClock(TMonotonicClock clock) { FClock = std::move(clock); }

    // Whether a form designer holds the stack: pages then switch without transitions.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool designing) { FDesigning = designing; }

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
    // The live current page shows again after a transition: played to its end, or ended early
    // by a resize, a hide or the removal of the incoming page. Emitted once per transition,
    // from the event loop (so that its handler may delete the stack); a transition that a
    // second change of page takes over ends with the one that follows.
    void TransitionDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool WantsTransition() const;
    // What the window shows over the stack's area now, at device pixels, into `picture`.
    void Grab(TBitmap& picture) const;
    TTrelvix& Control();
    // Ends the transition once its Duration has passed.
    void TransitionTicked();
    void StartTransition(const TBitmap& outgoing, const TBitmap& incoming, QWidget* incomingPage);
    void EndTransition();
    void PageRemoved(int index);
    void PageAdded();
    void BlockInput(bool block);

    QStackedLayout* FLayout;
    TTrelvix* FControl = nullptr;  // the transitions' player, made with the first one
    TAnimationOperation FOperation = aoFade;
    TAnimationModifier FModifier = amLeft;
    bool FReverse = false;
    std::int32_t FDelta = 10;
    int FDuration = 300;
    QEasingCurve FEasing{QEasingCurve::OutCubic};
    std::uint32_t FInterval = 15;
    bool FUseThread = false;
    TMonotonicClock FClock = SteadyClockNow;
    bool FDesigning = false;

    bool FInTransition = false;
    bool FInputBlocked = false;
    QSize FTransitionSize;             // the size of the stack's contents when the transition began
    std::chrono::nanoseconds FTransitionStart{0};  // FClock's time then
    QPointer<QWidget> FIncoming;       // the page the transition brings in
    std::uint64_t FTransitionSerial = 0;  // tells a queued end which transition it was for
    std::uint64_t FChangeSerial = 0;      // tells a change whether another one came meanwhile
    const TBitmap* FLeaving = nullptr;    // while the layout switches: what the screen shows
    int FPendingIndex = -1;               // a current index set before its page was added
    bool FShown = false;                  // the stack has been shown
};

} // namespace trelvix
