#pragma once
// Helpers for tests of runs paced by time: a clock the test steps, and a run played on it.
#include <chrono>
#include <cstdint>
#include <vector>

#include "component/Trelvix.h"
#include "component/effects/EffectTable.h"
#include "tests/support/Fixtures.h"

namespace trelvix::test {

// A clock that moves only when the test moves it.
struct TSteppedClock {
    std::chrono::nanoseconds Now{0};
    TMonotonicClock Reader()
    {
        return [this] { return Now; };
    }
};

// One paint of a run: the Progress it showed (after the effect's own clamping) and whether
// OnDone followed it.
struct TPaint {
    std::int32_t Progress;
    bool Done;
};

// The demonstration program's control: 446 x 75 with a picture of its size.
inline void SetUpDemoSize(TTrelvix& c, int operation)
{
    auto picture = DemoLikePicture(446, 75);
    c.resize(446, 75);
    c.SetBitmap(picture.get());
    c.SetOperation(static_cast<TAnimationOperation>(operation));
}

// Starts the control and ticks it every `interval` of the stepped clock, painting after
// every tick as the event loop would, until the control stops itself (or `limit` paints).
// A control that is not on the screen ends its run at the tick that reaches the end, before
// that paint: a paint's Done says whether OnDone came with its tick or with it.
inline std::vector<TPaint> PlaySteppedRun(TTrelvix& c, TSteppedClock& clock, std::chrono::nanoseconds interval,
                                          int limit = 1000)
{
    int dones = 0;
    c.OnDone = [&](TObject*) { ++dones; };
    c.Start();
    std::vector<TPaint> paints;
    while (c.Active() && static_cast<int>(paints.size()) < limit) {
        clock.Now += interval;
        const int before = dones;
        c.Tick(nullptr);
        c.PaintNow();
        paints.push_back({c.Progress(), dones > before});
    }
    return paints;
}

// The effect's end for the control as it stands.
inline TEffectEnd EndNow(TTrelvix& c)
{
    return Effects[c.Operation()].End({c.Width(), c.Height(), c.Bitmap()->Width(), c.Bitmap()->Height(), c.Delta(),
                                       c.Modifier()});
}

} // namespace trelvix::test
