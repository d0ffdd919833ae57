// TTrelvixStack: QStackedWidget's interface, and the transition it plays on a change of page
// (from the old page to the new one, input held back meanwhile), cut short or taken over by
// resizes, removals and further changes, and a stack destroyed while one plays. Transitions
// run on a clock the tests step (see StackFixture.h); pages are solid colours, so a frame
// tells at a glance what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "component/effects/EffectTable.h"
#include "platform/gui/ImageFile.h"
#include "tests/support/QtMessages.h"
#include "tests/support/StackFixture.h"

namespace trelvix {

void PrintTo(const TEffectInfo& effect, std::ostream* os);

namespace {

using namespace std::chrono_literals;
using test::CountOf;
using test::PlayerOf;
using test::SolidPage;
using test::TSteppedStack;

const QColor Red(200, 30, 30), Blue(30, 40, 210), Green(20, 170, 60);

// A shown stack of 60 x 40 with a red, a blue and a green page, transitions paced by the
// test's clock: a linear Slider of 100 ms.
class StackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stack = std::make_unique<TTrelvixStack>();
        Steps = std::make_unique<TSteppedStack>(*Stack);
        for (const QColor& colour : {Red, Blue, Green})
            Stack->addWidget(SolidPage(colour));
        Stack->SetOperation(aoSlider);
        Stack->SetDuration(100);
        Stack->SetEasing(QEasingCurve(QEasingCurve::Linear));
        Stack->resize(60, 40);
        Stack->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Stack.get()));
    }
    // What the stack shows: its pages or the transition over them.
    QImage Shown() { return Stack->grab().toImage(); }
    bool ShowsOnly(QColor colour)
    {
        const QImage shown = Shown();
        return CountOf(shown, colour) == shown.width() * shown.height();
    }

    std::unique_ptr<TTrelvixStack> Stack;
    std::unique_ptr<TSteppedStack> Steps;
};

TEST(Stack, HasTheInterfaceOfAStackedWidget)
{
    TTrelvixStack stack;
    QSignalSpy changed(&stack, &TTrelvixStack::currentChanged);
    QSignalSpy removed(&stack, &TTrelvixStack::widgetRemoved);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(stack.currentIndex(), -1);
    EXPECT_EQ(stack.currentWidget(), nullptr);

    QWidget* a = SolidPage(Red);
    QWidget* b = SolidPage(Blue);
    QWidget* c = SolidPage(Green);
    EXPECT_EQ(stack.addWidget(a), 0);
    EXPECT_EQ(stack.addWidget(c), 1);
    EXPECT_EQ(stack.insertWidget(1, b), 1);
    EXPECT_EQ(a->parent(), &stack);
    EXPECT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.currentWidget(), a);  // the first page added
    EXPECT_EQ(stack.indexOf(c), 2);
    EXPECT_EQ(stack.widget(1), b);
    EXPECT_EQ(stack.widget(3), nullptr);
    EXPECT_EQ(changed.size(), 1);

    // The current page removed: its neighbour becomes current, then the removal is reported.
    stack.removeWidget(a);
    EXPECT_EQ(stack.currentWidget(), b);
    EXPECT_EQ(stack.count(), 2);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.front().front().toInt(), 0);
    EXPECT_EQ(changed.size(), 2);
    delete a;

    // Below the first page, or the page already current: nothing happens.
    for (int index : {-1, 0})
        stack.setCurrentIndex(index);
    EXPECT_EQ(changed.size(), 2);

    const QMetaObject* meta = stack.metaObject();
    const QMetaProperty current = meta->property(meta->indexOfProperty("currentIndex"));
    EXPECT_TRUE(current.hasNotifySignal());
    EXPECT_TRUE(current.write(&stack, 1));
    EXPECT_EQ(stack.currentWidget(), c);
    EXPECT_EQ(meta->property(meta->indexOfProperty("count")).read(&stack).toInt(), 2);
    EXPECT_GE(meta->indexOfSlot("setCurrentWidget(QWidget*)"), 0);
    EXPECT_GE(meta->indexOfMethod("addWidget(QWidget*)"), 0);  // what forms call
}

// The same steps on a QStackedWidget and on the stack, hidden and shown, give the same
// current index, count, pages and signals after every step: out-of-range indexes are
// ignored, insertions keep the current page, removals make a neighbour current.
TEST(Stack, FollowsQStackedWidgetStepByStep)
{
    struct TStep {
        const char* Name;
        std::function<void(QStackedWidget&, TTrelvixStack&, std::vector<QWidget*>&, std::vector<QWidget*>&)> Do;
    };
    // Pages are made in pairs, one for each, and named by their order of making.
    const auto add = [](QStackedWidget& q, TTrelvixStack& t, std::vector<QWidget*>& qs, std::vector<QWidget*>& ts) {
        qs.push_back(new QWidget);
        ts.push_back(new QWidget);
        EXPECT_EQ(q.addWidget(qs.back()), t.addWidget(ts.back()));
    };
    const auto insert = [](int at) {
        return [at](QStackedWidget& q, TTrelvixStack& t, std::vector<QWidget*>& qs, std::vector<QWidget*>& ts) {
            qs.push_back(new QWidget);
            ts.push_back(new QWidget);
            EXPECT_EQ(q.insertWidget(at, qs.back()), t.insertWidget(at, ts.back()));
        };
    };
    const auto index = [](int i) {
        return [i](QStackedWidget& q, TTrelvixStack& t, std::vector<QWidget*>&, std::vector<QWidget*>&) {
            q.setCurrentIndex(i);
            t.setCurrentIndex(i);
        };
    };
    const auto removeCurrent = [](QStackedWidget& q, TTrelvixStack& t, std::vector<QWidget*>&, std::vector<QWidget*>&) {
        q.removeWidget(q.currentWidget());
        t.removeWidget(t.currentWidget());
    };
    const auto removeAt = [](int i) {
        return [i](QStackedWidget& q, TTrelvixStack& t, std::vector<QWidget*>&, std::vector<QWidget*>&) {
            q.removeWidget(q.widget(i));
            t.removeWidget(t.widget(i));
        };
    };
    const TStep steps[] = {
        {"add", add}, {"add", add}, {"add", add},
        {"index 3 of three pages", index(3)}, {"insert at 0", insert(0)},
        {"index 9", index(9)}, {"index -1", index(-1)},
        {"add", add}, {"add", add}, {"add", add}, {"add", add}, {"add", add}, {"add", add},
        {"index 2", index(2)}, {"insert at 2", insert(2)}, {"insert at -1", insert(-1)}, {"insert at 99", insert(99)},
        {"remove the current page", removeCurrent}, {"remove page 0", removeAt(0)},
        {"index 11", index(11)}, {"index 10", index(10)}, {"remove the current page", removeCurrent},
        {"index 0", index(0)}, {"remove the current page", removeCurrent},
    };
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        QStackedWidget q;
        TTrelvixStack t;
        t.SetDuration(0);
        if (shown) {
            q.show();
            t.show();
        }
        QSignalSpy qChanged(&q, &QStackedWidget::currentChanged), tChanged(&t, &TTrelvixStack::currentChanged);
        QSignalSpy qRemoved(&q, &QStackedWidget::widgetRemoved), tRemoved(&t, &TTrelvixStack::widgetRemoved);
        std::vector<QWidget*> qPages, tPages;
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.Name);
            step.Do(q, t, qPages, tPages);
            ASSERT_EQ(q.count(), t.count());
            ASSERT_EQ(q.currentIndex(), t.currentIndex());
            for (int i = 0; i < q.count(); ++i) {
                const auto qAt = std::find(qPages.begin(), qPages.end(), q.widget(i)) - qPages.begin();
                const auto tAt = std::find(tPages.begin(), tPages.end(), t.widget(i)) - tPages.begin();
                EXPECT_EQ(qAt, tAt) << "page " << i;
            }
            ASSERT_EQ(qChanged.size(), tChanged.size());
            ASSERT_EQ(qRemoved.size(), tRemoved.size());
            if (!qChanged.isEmpty()) {
                EXPECT_EQ(qChanged.back().front().toInt(), tChanged.back().front().toInt());
            }
            if (!qRemoved.isEmpty()) {
                EXPECT_EQ(qRemoved.back().front().toInt(), tRemoved.back().front().toInt());
            }
        }
    }
}

// A form sets the stored current index before it adds the pages (QUiLoader and the code uic
// writes do): on an empty stack that has never been shown an index waits for its page, which
// addWidget makes current. Anything else forgets it.
TEST(Stack, AFormsIndexWaitsForItsPage)
{
    struct Case {
        const char* Name;
        std::function<void(TTrelvixStack&)> Between;
        int Current;
    };
    const Case cases[] = {
        {"as a form loads", [](TTrelvixStack&) {}, 2},
        {"index -1 after it", [](TTrelvixStack& s) { s.setCurrentIndex(-1); }, 0},
        {"another index after it", [](TTrelvixStack& s) { s.setCurrentIndex(5); }, 0},
        {"a page inserted before the end", [](TTrelvixStack& s) {
             s.addWidget(new QWidget);
             s.insertWidget(0, new QWidget);  // the first page stays current, now at 1
         }, 1},
        {"shown first", [](TTrelvixStack& s) { s.show(); }, -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TTrelvixStack stack;
        stack.SetDuration(0);
        const bool showFirst = k.Current == -2;
        if (showFirst)
            k.Between(stack);
        stack.setCurrentIndex(2);
        if (!showFirst)
            k.Between(stack);
        while (stack.count() < 4)
            stack.addWidget(new QWidget);
        EXPECT_EQ(stack.currentIndex(), showFirst ? 0 : k.Current);
    }
}

TEST(Stack, PropertiesAndTheirDefaults)
{
    TTrelvixStack stack;
    EXPECT_EQ(stack.Operation(), aoFade);
    EXPECT_EQ(stack.Modifier(), amLeft);
    EXPECT_FALSE(stack.Reverse());
    EXPECT_EQ(stack.Delta(), 10);
    EXPECT_EQ(stack.Duration(), 300);
    EXPECT_EQ(stack.Easing(), QEasingCurve(QEasingCurve::OutCubic));
    EXPECT_EQ(stack.EasingType(), QEasingCurve::OutCubic);
    EXPECT_EQ(stack.Interval(), 15u);
    EXPECT_FALSE(stack.UseThread());
    EXPECT_FALSE(stack.InTransition());

    stack.SetDuration(-5);
    EXPECT_EQ(stack.Duration(), 300);
    {
        test::QtMessages qt;
        stack.SetEasingType(QEasingCurve::BezierSpline);  // needs more than a type
        EXPECT_EQ(qt.Messages.size(), 1u);
    }
    EXPECT_EQ(stack.EasingType(), QEasingCurve::OutCubic);
    stack.setProperty("EasingType", QVariant::fromValue(QEasingCurve::InQuad));
    EXPECT_EQ(stack.Easing(), QEasingCurve(QEasingCurve::InQuad));

    const QMetaObject* meta = stack.metaObject();
    for (const char* name : {"Operation", "Modifier", "Reverse", "Delta", "Duration", "EasingType", "Interval",
                             "UseThread"}) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << name;
        EXPECT_TRUE(property.isStored()) << name;
        EXPECT_TRUE(property.isDesignable()) << name;
    }
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Easing")).isStored());
}

// Where no transition can or should play, the page changes at once, as in a QStackedWidget.
TEST_F(StackTest, WithoutATransitionThePageChangesAtOnce)
{
    struct Case {
        const char* Name;
        void (*Set)(TTrelvixStack&);
    };
    const Case cases[] = {
        {"Duration 0", [](TTrelvixStack& s) { s.SetDuration(0); }},
        {"no effect", [](TTrelvixStack& s) { s.SetOperation(static_cast<TAnimationOperation>(EffectCount)); }},
        {"hidden", [](TTrelvixStack& s) { s.hide(); }},
        {"designing", [](TTrelvixStack& s) { s.SetDesigning(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        SetUp();
        k.Set(*Stack);
        QSignalSpy changed(Stack.get(), &TTrelvixStack::currentChanged);
        QSignalSpy done(Stack.get(), &TTrelvixStack::TransitionDone);
        Stack->setCurrentIndex(1);
        EXPECT_FALSE(Stack->InTransition());
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.front().front().toInt(), 1);
        EXPECT_EQ(done.size(), 0);
        EXPECT_FALSE(Stack->widget(0)->isVisibleTo(Stack.get()));
        EXPECT_TRUE(Stack->widget(1)->isVisibleTo(Stack.get()));
        EXPECT_TRUE(PlayerOf(*Stack) == nullptr || !PlayerOf(*Stack)->isVisibleTo(Stack.get()));
        if (Stack->isVisible()) {
            EXPECT_TRUE(ShowsOnly(Blue));
        }
    }
}

TEST_F(StackTest, AChangePlaysFromTheOldPageToTheNewOneThenShowsTheLivePage)
{
    QSignalSpy changed(Stack.get(), &TTrelvixStack::currentChanged);
    QSignalSpy done(Stack.get(), &TTrelvixStack::TransitionDone);
    Stack->setCurrentIndex(1);
    // The switch is at once: the index, the signal, the new page under the transition.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front().front().toInt(), 1);
    EXPECT_EQ(Stack->currentIndex(), 1);
    EXPECT_TRUE(Stack->InTransition());
    TTrelvix* player = PlayerOf(*Stack);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->geometry(), Stack->contentsRect());
    EXPECT_EQ(player->Operation(), aoSlider);
    EXPECT_TRUE(ShowsOnly(Red));

    Steps->Advance(50ms);
    const QImage half = Shown();
    EXPECT_GT(CountOf(half, Red), 0);
    EXPECT_GT(CountOf(half, Blue), 0);
    EXPECT_EQ(CountOf(half, Red) + CountOf(half, Blue), half.width() * half.height());
    EXPECT_EQ(done.size(), 0);

    Steps->Advance(50ms);
    EXPECT_FALSE(Stack->InTransition());
    EXPECT_EQ(done.size(), 1);
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(ShowsOnly(Blue));
    EXPECT_EQ(changed.size(), 1);
}

// Every effect, either way round, starts from the old page and ends on the new one, so that
// neither the start nor the hand-over to the live page jumps.
class StackEffect : public StackTest, public ::testing::WithParamInterface<std::tuple<TEffectInfo, bool>> {};

TEST_P(StackEffect, StartsOnTheOldPageAndEndsOnTheNewOne)
{
    const auto& [effect, reverse] = GetParam();
    Stack->SetOperation(effect.Operation);
    Stack->SetReverse(reverse);
    Stack->SetDelta(4);
    Stack->setCurrentIndex(1);
    TTrelvix* player = PlayerOf(*Stack);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Reverse(), reverse);
    player->PaintNow();  // before the first tick
    EXPECT_TRUE(ShowsOnly(Red));
    QImage last;
    for (int i = 0; i < 20 && Stack->InTransition(); ++i) {
        Steps->Clock.Now += 5ms;
        player->Tick(nullptr);
        player->PaintNow();
        last = ToQImage(player->Surface());
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(Stack->InTransition());
    EXPECT_EQ(CountOf(last, Blue), last.width() * last.height());
}

INSTANTIATE_TEST_SUITE_P(AllEffects, StackEffect, ::testing::Combine(::testing::ValuesIn(Effects), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "Reverse" : "Forward");
                         });

TEST_F(StackTest, ASecondChangeTakesOverFromWhatTheScreenShows)
{
    QSignalSpy changed(Stack.get(), &TTrelvixStack::currentChanged);
    QSignalSpy done(Stack.get(), &TTrelvixStack::TransitionDone);
    Stack->setCurrentIndex(1);
    Steps->Advance(50ms);
    const QImage half = Shown();

    Stack->setCurrentIndex(2);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.back().front().toInt(), 2);
    EXPECT_TRUE(Stack->InTransition());
    EXPECT_EQ(done.size(), 0);
    // The new transition starts from the frame that was on the screen.
    PlayerOf(*Stack)->PaintNow();
    EXPECT_EQ(Shown(), half);
    Steps->Advance(50ms);
    const QImage next = Shown();
    EXPECT_GT(CountOf(next, Green), 0);
    EXPECT_GT(CountOf(next, Red) + CountOf(next, Blue), 0);

    Steps->Advance(50ms);
    EXPECT_FALSE(Stack->InTransition());
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(ShowsOnly(Green));
    EXPECT_EQ(changed.size(), 2);
}

// A resize carries a transition on at the new size (a layout's pixel more or less, a window
// made larger), its pictures stretched; a side that more than doubles or halves ends it on
// the new page at once. A move is no resize.
TEST_F(StackTest, AResizeCarriesTheTransitionOnUnlessTheSizeChangesTooMuch)
{
    struct Case {
        QSize To;
        bool Carries;
    };
    const Case cases[] = {{{61, 40}, true}, {{59, 39}, true}, {{120, 80}, true}, {{121, 40}, false}, {{60, 19}, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.To.width()) + "x" + std::to_string(k.To.height()));
        SetUp();
        QSignalSpy done(Stack.get(), &TTrelvixStack::TransitionDone);
        Stack->setCurrentIndex(1);
        Steps->Advance(50ms);
        Stack->resize(k.To);
        QCoreApplication::processEvents();
        EXPECT_EQ(Stack->InTransition(), k.Carries);
        EXPECT_EQ(PlayerOf(*Stack)->isVisible(), k.Carries);
        EXPECT_EQ(Stack->currentWidget()->size(), k.To);
        if (k.Carries) {
            EXPECT_EQ(PlayerOf(*Stack)->geometry(), Stack->contentsRect());
            Steps->Advance(10ms);
            const QImage frame = Shown();
            EXPECT_EQ(frame.size(), k.To);
            EXPECT_GT(CountOf(frame, Red), 0);
            EXPECT_GT(CountOf(frame, Blue), 0);
            Steps->Advance(40ms);
            EXPECT_FALSE(Stack->InTransition());
        }
        EXPECT_EQ(done.size(), 1);
        EXPECT_TRUE(ShowsOnly(Blue));
    }
    Stack->setCurrentIndex(2);
    Stack->move(Stack->pos() + QPoint(5, 5));
    EXPECT_TRUE(Stack->InTransition());
}

// The page coming in removed or deleted: the transition ends on the page that is current now.
// The page going out removed or deleted: the transition only shows its picture, and plays on.
TEST_F(StackTest, RemovingAPageDuringATransition)
{
    struct Case {
        const char* Name;
        int Page;
        bool Delete;
        bool Plays;
        QColor Final;
    };
    const Case cases[] = {
        {"incoming removed", 1, false, false, Green},
        {"incoming deleted", 1, true, false, Green},
        {"outgoing removed", 0, false, true, Blue},
        {"outgoing deleted", 0, true, true, Blue},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        SetUp();
        QSignalSpy done(Stack.get(), &TTrelvixStack::TransitionDone);
        Stack->setCurrentIndex(1);
        Steps->Advance(50ms);
        QWidget* page = Stack->widget(k.Page);
        std::unique_ptr<QWidget> removed;
        if (k.Delete) {
            delete page;
        } else {
            Stack->removeWidget(page);
            removed.reset(page);
        }
        EXPECT_EQ(Stack->count(), 2);
        EXPECT_EQ(Stack->InTransition(), k.Plays);
        Steps->Advance(50ms);
        EXPECT_FALSE(Stack->InTransition());
        EXPECT_EQ(done.size(), 1);
        EXPECT_TRUE(ShowsOnly(k.Final));
    }
}

// Mouse and keyboard reach no page while a transition plays, wherever they are sent; then
// they do again.
TEST_F(StackTest, InputReachesNoPageDuringATransition)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* button = new QPushButton(QStringLiteral("Press"), page);
    auto* edit = new QLineEdit(page);
    layout->addWidget(button);
    layout->addWidget(edit);
    Stack->addWidget(page);
    QSignalSpy clicked(button, &QPushButton::clicked);

    Stack->setCurrentWidget(page);
    ASSERT_TRUE(Stack->InTransition());
    Steps->Advance(20ms);
    QTest::mouseClick(button, Qt::LeftButton);
    TTrelvix* player = PlayerOf(*Stack);
    QTest::mouseClick(player, Qt::LeftButton, {}, player->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    edit->setFocus();
    QTest::keyClicks(edit, "typed");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(Stack->InTransition());

    Steps->Advance(100ms);
    ASSERT_FALSE(Stack->InTransition());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
    QTest::keyClicks(edit, "typed");
    EXPECT_EQ(edit->text(), "typed");
}

// Input for widgets outside the stack goes on as ever during a transition.
TEST(Stack, InputOutsideTheStackIsNotHeldBack)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* stack = new TTrelvixStack;
    auto* button = new QPushButton(QStringLiteral("Outside"));
    layout->addWidget(stack);
    layout->addWidget(button);
    TSteppedStack steps(*stack);
    stack->addWidget(SolidPage(Red));
    stack->addWidget(SolidPage(Blue));
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    stack->setCurrentIndex(1);
    ASSERT_TRUE(stack->InTransition());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
}

// Every transition ends by its Duration, whatever the effect's own end (far beyond Progress's
// range here) and whatever paces it.
TEST(Stack, EveryTransitionEndsByItsDuration)
{
    struct Case {
        TAnimationOperation Effect;
        std::int32_t Delta;
    };
    const Case cases[] = {{aoSpiral, 1000000}, {aoBands, INT32_MAX}, {aoCheckerBlinds, INT32_MAX - 1}, {aoFade, 10}};
    for (const bool thread : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(FindEffect(k.Effect)->Name) + (thread ? ", thread" : ", timer"));
            TTrelvixStack stack;
            stack.addWidget(SolidPage(Red));
            stack.addWidget(SolidPage(Blue));
            stack.resize(30, 20);
            stack.SetOperation(k.Effect);
            stack.SetDelta(k.Delta);
            stack.SetDuration(40);
            stack.SetInterval(5);
            stack.SetUseThread(thread);
            stack.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
            QSignalSpy done(&stack, &TTrelvixStack::TransitionDone);
            stack.setCurrentIndex(1);
            ASSERT_TRUE(stack.InTransition());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !stack.InTransition(); }, 5000));
            QTest::qWait(20);
            EXPECT_EQ(done.size(), 1);
            EXPECT_EQ(CountOf(stack.grab().toImage(), Blue), 30 * 20);
        }
}

// An Interval that would never tick is refused, as other bad values are: the value stays.
TEST(Stack, AnIntervalThatNeverTicksIsRefused)
{
    TTrelvixStack stack;
    for (const std::uint32_t bad : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        test::QtMessages qt;
        stack.SetInterval(bad);
        EXPECT_EQ(stack.Interval(), 15u);
        EXPECT_EQ(qt.Messages.size(), 1u);
    }
    stack.SetInterval(0x7FFFFFFF);
    EXPECT_EQ(stack.Interval(), 0x7FFFFFFFu);
}

// A parent that paints its own background (as a style sheet or a gradient would), pages that
// leave theirs unpainted, one of them smaller than the stack: every frame of the transition
// shows the parent's colour wherever the pages show it, never the stack's palette.
TEST(Stack, TheGrabsShowThePagesAsTheWindowShowsThem)
{
    class Backdrop : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x33, 0x66, 0x99)); }
    };
    const QColor behind(0x33, 0x66, 0x99);
    Backdrop window;
    window.resize(80, 60);
    auto* stack = new TTrelvixStack(&window);
    stack->setGeometry(10, 10, 60, 40);
    TSteppedStack steps(*stack);
    stack->SetOperation(aoSlider);
    stack->SetDuration(100);
    auto* plain = new QWidget;  // paints nothing: what lies behind shows
    auto* small = SolidPage(Green);
    small->setMaximumSize(30, 20);  // beside it the stack's area shows what lies behind
    stack->addWidget(plain);
    stack->addWidget(small);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int page : {1, 0}) {
        SCOPED_TRACE(page);
        stack->setCurrentIndex(page);
        ASSERT_TRUE(stack->InTransition());
        for (int i = 0; i < 3; ++i) {
            PlayerOf(*stack)->PaintNow();
            const QImage frame = ToQImage(PlayerOf(*stack)->Surface());
            ASSERT_EQ(frame.size(), QSize(60, 40));
            EXPECT_EQ(CountOf(frame, behind) + CountOf(frame, Green), 60 * 40) << "frame " << i;
            EXPECT_GT(CountOf(frame, behind), 0);
            steps.Advance(40ms);
        }
        steps.Advance(100ms);
        EXPECT_FALSE(stack->InTransition());
    }
}

// The shortcut of an action on the incoming page waits for the end of the transition, as key
// input does.
TEST_F(StackTest, ShortcutsOfActionsOnThePagesAreHeldBack)
{
    QWidget* page = Stack->widget(1);
    auto* action = new QAction(page);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    page->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    Stack->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Stack.get()));
    Stack->setCurrentIndex(1);
    ASSERT_TRUE(Stack->InTransition());
    QTest::keyClick(Stack.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(triggered.size(), 0);
    Steps->Advance(100ms);
    ASSERT_FALSE(Stack->InTransition());
    QTest::keyClick(Stack.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(triggered.size(), 1);
}

// TransitionDone comes once per transition, however it ended, and its handler may delete the
// stack or its window.
TEST(Stack, TransitionDoneComesOnceAndItsHandlerMayDeleteTheStack)
{
    enum class End { Played, Hidden, Resized, IncomingRemoved };
    for (const End end : {End::Played, End::Hidden, End::Resized, End::IncomingRemoved})
        for (const bool deleteWindow : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(end)) + (deleteWindow ? ", window deleted" : ", stack deleted"));
            test::QtMessages qt;
            auto* window = new QWidget;
            window->resize(70, 50);
            QPointer<TTrelvixStack> stack = new TTrelvixStack(window);
            stack->setGeometry(5, 5, 60, 40);
            TSteppedStack steps(*stack);
            stack->SetDuration(100);
            stack->addWidget(SolidPage(Red));
            stack->addWidget(SolidPage(Blue));
            stack->addWidget(SolidPage(Green));
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            int dones = 0;
            QObject::connect(stack, &TTrelvixStack::TransitionDone, [&, window] {
                ++dones;
                if (deleteWindow)
                    delete window;
                else
                    delete stack.data();
            });
            stack->setCurrentIndex(1);
            stack->setCurrentIndex(2);  // takes over: one transition goes on
            steps.Advance(30ms);
            switch (end) {
            case End::Played:
                steps.Advance(100ms);
                break;
            case End::Hidden:
                stack->hide();
                break;
            case End::Resized:
                stack->resize(200, 40);
                break;
            case End::IncomingRemoved:
                stack->removeWidget(stack->widget(2));
                break;
            }
            QTest::qWait(10);
            EXPECT_EQ(dones, 1);
            EXPECT_TRUE(stack.isNull());
            if (!deleteWindow)
                delete window;
            EXPECT_TRUE(qt.Messages.empty()) << qt.Messages.front();
        }
}

// A handler of currentChanged that changes the page again: the later change wins.
TEST_F(StackTest, AChangeMadeByAHandlerOfTheSignalWins)
{
    QObject::connect(Stack.get(), &TTrelvixStack::currentChanged, Stack.get(), [this](int index) {
        if (index == 1)
            Stack->setCurrentIndex(2);
    });
    Stack->setCurrentIndex(1);
    EXPECT_EQ(Stack->currentIndex(), 2);
    ASSERT_TRUE(Stack->InTransition());
    PlayerOf(*Stack)->PaintNow();
    EXPECT_TRUE(ShowsOnly(Red));  // from what the screen showed
    Steps->Advance(100ms);
    EXPECT_FALSE(Stack->InTransition());
    EXPECT_TRUE(ShowsOnly(Green));
}

} // namespace
} // namespace trelvix
