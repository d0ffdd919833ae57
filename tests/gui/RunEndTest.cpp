// The end of a run: Finished once per run beside the classic OnDone, runs of controls that are
// not painted, and handlers that delete the control or its window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "tests/support/ControlFixture.h"
#include "tests/support/QtMessages.h"

namespace trelvix {
namespace {

using test::SetPicture;

// A window with a control of 2 x 2 showing a picture of its size, Fade (which ends at its end
// value, so repaints report the end again), ending at the first tick.
struct TWindow {
    TWindow()
    {
        Window = new QWidget;
        Window->resize(20, 20);
        Control = new TTrelvix(Window);
        Control->setGeometry(3, 4, 2, 2);
        SetPicture(*Control, {"ab", "cd"});
        Control->SetOperation(aoFade);
        Control->SetSteps(1000);
        Control->SetInterval(1);
        Control->OnDone = [this](TObject*) { ++Dones; };
        QObject::connect(Control, &TTrelvix::Finished, Control, [this] { ++Finisheds; });
    }
    ~TWindow() { delete Window.data(); }
    void Show()
    {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    }
    // Plays a run to its end in the event loop.
    void Play()
    {
        const int before = Finisheds;
        Control->Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Finisheds > before; }, 5000));
        QCoreApplication::processEvents();
    }

    QPointer<QWidget> Window;
    QPointer<TTrelvix> Control;
    int Dones = 0;
    int Finisheds = 0;
};

// Finished comes once per run, whatever repaints follow; OnDone keeps its classic rule and
// comes again with every repaint of the stopped control (Fade ends at its end value).
TEST(RunEnd, FinishedComesOncePerRunWhateverPaintsFollow)
{
    struct Case {
        const char* Name;
        std::function<void(TWindow&)> Then;
    };
    const Case cases[] = {
        {"repaint", [](TWindow& w) { w.Control->repaint(); }},
        {"grab", [](TWindow& w) { (void)w.Control->grab(); }},
        {"grab of the window", [](TWindow& w) { (void)w.Window->grab(); }},
        {"resize", [](TWindow& w) { w.Control->resize(3, 2); }},
        {"hide and show",
         [](TWindow& w) {
             w.Control->hide();
             QCoreApplication::processEvents();
             w.Control->show();
         }},
        {"PaintNow", [](TWindow& w) { w.Control->PaintNow(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TWindow w;
        w.Show();
        w.Play();
        EXPECT_FALSE(w.Control->Active());
        EXPECT_EQ(w.Control->Progress(), 255);
        EXPECT_EQ(w.Finisheds, 1);
        const int dones = w.Dones;
        EXPECT_GE(dones, 1);
        k.Then(w);
        QTest::qWait(20);
        EXPECT_GT(w.Dones, dones) << "a repaint of a finished Fade reports its end again";
        EXPECT_EQ(w.Finisheds, 1);
        w.Play();  // a new run has a Finished of its own
        EXPECT_EQ(w.Finisheds, 2);
    }
}

// A run that Stop ends has no Finished; the classic OnDone of a later paint at the end still
// comes. An OnDone handler that starts the next run (as "Reverse on done" does) gets a
// Finished for each run.
TEST(RunEnd, StoppedRunsHaveNoFinishedAndRestartedRunsHaveTheirOwn)
{
    TWindow w;
    w.Show();
    w.Control->SetSteps(1);
    w.Control->Start();
    QTest::qWait(20);
    w.Control->Stop();
    w.Control->SetProgress(255);
    w.Control->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Dones, 1);
    EXPECT_EQ(w.Finisheds, 0);

    w.Control->SetSteps(1000);
    int runs = 0;
    w.Control->OnDone = [&](TObject*) {
        if (++runs < 3) {
            w.Control->SetReverse(!w.Control->Reverse());
            w.Control->Start();
        }
    };
    w.Control->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Finisheds == 3; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(w.Finisheds, 3);
}

// A control that is not painted (never shown, hidden, on a page that is not current, of no
// size) ends its run at the tick that reaches the end, without drawing, with the timer and
// with the thread.
TEST(RunEnd, AControlThatIsNotPaintedEndsItsRunAtItsLastTick)
{
    struct Case {
        const char* Name;
        std::function<void(TWindow&)> Setup;
        bool NeverDrawn;
    };
    const Case cases[] = {
        {"never shown", [](TWindow&) {}, true},
        {"hidden",
         [](TWindow& w) {
             w.Show();
             w.Control->hide();
         },
         false},
        {"window hidden",
         [](TWindow& w) {
             w.Show();
             w.Window->hide();
         },
         false},
        {"on a page that is not current",
         [](TWindow& w) {
             auto* pages = new QStackedWidget(w.Window);
             pages->addWidget(new QWidget);
             auto* page = new QWidget;
             pages->addWidget(page);
             w.Control->setParent(page);
             w.Show();
         },
         true},
        {"of no size",
         [](TWindow& w) {
             w.Control->resize(0, 0);
             w.Show();
         },
         true},
    };
    for (const bool thread : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.Name) + (thread ? ", thread" : ", timer"));
            TWindow w;
            w.Control->SetUseThread(thread);
            w.Control->SetSteps(100);  // -1, 99, 199, 299: the third tick ends Fade
            k.Setup(w);
            QSignalSpy progress(w.Control, &TTrelvix::ProgressChanged);
            w.Control->Start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Control->Active(); }, 5000));
            QTest::qWait(20);
            EXPECT_EQ(w.Dones, 1);
            EXPECT_EQ(w.Finisheds, 1);
            EXPECT_EQ(progress.count(), 3);
            EXPECT_EQ(w.Control->Progress(), 255);
            if (k.NeverDrawn) {
                EXPECT_TRUE(w.Control->Surface().Empty());
            }
        }
}

// Deleting the control or its window, or closing a window that deletes itself on close, from
// a handler of OnDone, Done or Finished is safe, whether the end came from a paint event, a
// paint outside one, or the tick of a control that is not painted.
TEST(RunEnd, HandlersMayDeleteTheControlOrItsWindow)
{
    enum class Handler { OnDone, Done, Finished };
    enum class Act { DeleteControl, DeleteWindow, CloseWindow };
    enum class Path { PaintEvent, PaintNow, NotPainted };
    for (const Path path : {Path::PaintEvent, Path::PaintNow, Path::NotPainted})
        for (const Handler handler : {Handler::OnDone, Handler::Done, Handler::Finished})
            for (const Act act : {Act::DeleteControl, Act::DeleteWindow, Act::CloseWindow}) {
                SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)) + ", handler " +
                             std::to_string(static_cast<int>(handler)) + ", act " +
                             std::to_string(static_cast<int>(act)));
                test::QtMessages qt;
                TWindow w;
                w.Window->setAttribute(Qt::WA_DeleteOnClose, act == Act::CloseWindow);
                const std::function<void()> react = [&w, act] {
                    if (act == Act::DeleteControl)
                        delete w.Control.data();
                    else if (act == Act::DeleteWindow)
                        delete w.Window.data();
                    else
                        w.Window->close();
                };
                if (handler == Handler::OnDone)
                    w.Control->OnDone = [react](TObject*) { react(); };
                else
                    QObject::connect(w.Control, handler == Handler::Done ? &TTrelvix::Done : &TTrelvix::Finished,
                                     w.Control, react);
                if (path != Path::NotPainted)
                    w.Show();
                if (path == Path::PaintNow) {
                    w.Control->Start();
                    w.Control->Tick(nullptr);
                    w.Control->PaintNow();
                } else {
                    w.Control->Start();
                }
                const bool windowGoes = act != Act::DeleteControl;
                EXPECT_TRUE(QTest::qWaitFor([&] { return windowGoes ? w.Window.isNull() : w.Control.isNull(); }, 5000));
                QTest::qWait(10);
                EXPECT_TRUE(w.Control.isNull());
                EXPECT_TRUE(qt.Messages.empty()) << qt.Messages.front();
            }
}

} // namespace
} // namespace trelvix
