// TTrelvixStack with its transitions paced by a thread (the timer for comparison): a stack
// destroyed while a transition plays leaves nothing behind that runs later, and a transition
// plays to its end. Here too so that ThreadSanitizer sees it (./run sanitize).
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/StackFixture.h"

namespace trelvix {
namespace {

using test::PlayerOf;
using test::SolidPage;

// A stack destroyed while a transition plays, paced by its timer or by a thread, leaves
// nothing behind that runs later.
TEST(StackThread, DestroyedDuringATransition)
{
    for (const bool thread : {false, true}) {
        SCOPED_TRACE(thread ? "thread" : "timer");
        QPointer<TTrelvix> player;
        {
            auto stack = std::make_unique<TTrelvixStack>();
            stack->addWidget(SolidPage(Qt::red));
            stack->addWidget(SolidPage(Qt::blue));
            stack->SetUseThread(thread);
            stack->SetInterval(1);
            stack->SetDuration(60000);
            stack->resize(50, 50);
            stack->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
            stack->setCurrentIndex(1);
            player = PlayerOf(*stack);
            ASSERT_NE(player, nullptr);
            QSignalSpy ticks(player.data(), &TTrelvix::ProgressChanged);
            EXPECT_TRUE(ticks.wait(10000));
            EXPECT_TRUE(player->Active());
        }
        EXPECT_TRUE(player.isNull());
        QTest::qWait(20);  // whatever was queued finds nothing
    }
}

TEST(StackThread, ATransitionPlaysToItsEnd)
{
    for (const bool thread : {false, true}) {
        SCOPED_TRACE(thread ? "thread" : "timer");
        TTrelvixStack stack;
        stack.addWidget(SolidPage(Qt::red));
        stack.addWidget(SolidPage(Qt::blue));
        stack.SetUseThread(thread);
        stack.SetInterval(1);
        stack.SetDuration(50);
        stack.resize(50, 50);
        stack.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
        QSignalSpy done(&stack, &TTrelvixStack::TransitionDone);
        stack.setCurrentIndex(1);
        ASSERT_TRUE(stack.InTransition());
        EXPECT_TRUE(done.wait(30000));
        EXPECT_FALSE(stack.InTransition());
        EXPECT_EQ(test::CountOf(stack.grab().toImage(), Qt::blue), 50 * 50);
    }
}

} // namespace
} // namespace trelvix
