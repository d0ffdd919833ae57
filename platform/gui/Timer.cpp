/*
 * Drives OnTimer from a precise QTimer. Changes of state go through Update, which the constructor
 * also calls, so a new timer runs with its defaults.
 */
#include "platform/gui/Timer.h"

#include <algorithm>
#include <climits>

#include "platform/gui/Application.h"

namespace trelvix {

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            CallHandler([this] { OnTimer(this); });
    });
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Update();
}

void TTimer::SetInterval(std::uint32_t interval)
{
    if (interval == FInterval)
        return;
    FInterval = interval;
    Update();
}

void TTimer::Update()
{
    // Stopping first covers disabling and an interval of 0; otherwise the start below counts a
    // full interval anew, capped because QTimer takes an int.
    FTimer.stop();
    if (FEnabled && FInterval > 0)
        FTimer.start(static_cast<int>(std::min<std::uint32_t>(FInterval, INT_MAX)));
}

} // namespace trelvix
