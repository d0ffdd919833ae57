// The Qt Quick item's run paced by its tick thread: ticks handed to the GUI thread, the interval
// changed while the thread reads it, pauses, and runs destroyed while their thread ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QTest>

#include "quick/QuickRun.h"

namespace trelvix {
namespace {

using namespace std::chrono_literals;

// A run of Fade over a small picture, paced by the thread every millisecond. Its owner composes
// a frame on every tick and, as the item does once the last frame is on the screen, announces
// the end.
struct TThreadRun {
    TThreadRun()
    {
        auto picture = std::make_shared<TBitmap>();
        picture->SetSize(16, 8);
        Run->SetPictures(picture, nullptr);
        TEffectSettings settings;
        settings.SetOperation(aoFade);
        settings.SetUseThread(true);
        settings.SetInterval(1);
        settings.SetSteps(4);
        Run->SetSettings(settings);
        Run->FrameSize = [] { return QSize(16, 8); };
        Run->Painted = [] { return true; };
        QObject::connect(Run.get(), &TQuickRun::Ticked, [this] {
            ++Ticks;
            if (Run->Compose())
                Run->AnnounceEnd();
        });
        QObject::connect(Run.get(), &TQuickRun::Finished, [this] { ++Finished; });
    }

    std::unique_ptr<TQuickRun> Run = std::make_unique<TQuickRun>();
    int Ticks = 0;
    int Finished = 0;
};

TEST(QuickRunThread, ARunPacedByTheThreadFinishesOnce)
{
    TThreadRun t;
    t.Run->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Finished > 0; }, 20000));
    EXPECT_FALSE(t.Run->Active());
    // No tick of the finished run comes later.
    const int ticks = t.Ticks;
    QTest::qWait(30);
    EXPECT_EQ(t.Ticks, ticks);
    EXPECT_EQ(t.Finished, 1);
}

TEST(QuickRunThread, APauseHoldsTheTicksAndAResumeGoesOn)
{
    TThreadRun t;
    t.Run->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Ticks >= 2; }, 20000));
    t.Run->Pause();
    QCoreApplication::processEvents();  // a tick handed over before the pause is ignored
    const std::int32_t progress = t.Run->Progress();
    QTest::qWait(30);
    EXPECT_EQ(t.Run->Progress(), progress);
    t.Run->Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Finished > 0; }, 20000));
    EXPECT_EQ(t.Finished, 1);
}

// The thread reads the interval while the GUI thread changes it.
TEST(QuickRunThread, TheIntervalChangesWhileTheThreadReadsIt)
{
    TThreadRun t;
    TEffectSettings settings = t.Run->Settings();
    settings.SetSteps(1);
    t.Run->SetSettings(settings);
    t.Run->Start();
    for (int i = 0; i < 40 && t.Run->Active(); ++i) {
        settings.SetInterval(static_cast<std::uint32_t>(i % 3));  // 0: no ticks for a while
        t.Run->SetSettings(settings);
        QTest::qWait(1);
    }
    settings.SetInterval(1);
    settings.SetSteps(8);
    t.Run->SetSettings(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Finished > 0; }, 20000));
    EXPECT_EQ(t.Finished, 1);
}

TEST(QuickRunThread, ARunDestroyedWhileItsThreadTicksLeavesNothingBehind)
{
    for (const auto after : {0ms, 1ms, 5ms}) {
        TThreadRun t;
        t.Run->Start();
        std::this_thread::sleep_for(after);  // ticks wait to be handed over
        QCoreApplication::processEvents();
        t.Run.reset();
        // Ticks the thread handed over before it ended find no run, and nothing else comes.
        QTest::qWait(20);
        EXPECT_EQ(t.Finished, 0);
    }
}

} // namespace
} // namespace trelvix
