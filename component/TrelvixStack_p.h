#pragma once
// The stack's state and its inner workings, kept out of the installed header so that they can
// change without breaking programs built against the library.
#include <chrono>
#include <cstdint>

#include <QPointer>
#include <QSize>

#include "component/EffectSettings.h"
#include "component/TrelvixStack.h"
#include "platform/graphics/Bitmap.h"

class QStackedLayout;

namespace trelvix {

class TTrelvix;

class TTrelvixStackPrivate {
    Q_DECLARE_PUBLIC(TTrelvixStack)

public:
    explicit TTrelvixStackPrivate(TTrelvixStack* stack);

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

    TTrelvixStack* q_ptr;
    QStackedLayout* Layout;
    TTrelvix* Player = nullptr;  // the transitions' player, made with the first one
    TEffectSettings Settings = TEffectSettings::Transition();
    TMonotonicClock Clock = SteadyClockNow;
    bool Designing = false;

    bool InTransition = false;
    bool InputBlocked = false;
    QSize TransitionSize;             // the size of the stack's contents when the transition began
    std::chrono::nanoseconds TransitionStart{0};  // Clock's time then
    QPointer<QWidget> Incoming;       // the page the transition brings in
    std::uint64_t ChangeSerial = 0;   // tells a change whether another one came meanwhile
    const TBitmap* Leaving = nullptr; // while the layout switches: what the screen shows
    int PendingIndex = -1;            // a current index set before its page was added
    bool Shown = false;               // the stack has been shown
};

} // namespace trelvix
