// The demonstration program's main form, driven through its widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "component/effects/EffectTable.h"
#include "demo/AbtUnit.h"
#include "demo/MainUnit.h"
#include "component/presets/Presets.h"
#include "demo/RadioGroup.h"
#include "platform/gui/Thread.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

// Gives each test a new, visible form. Tests find widgets by object name, work them as a user
// would, and compare the control's properties with what the widgets show.
class MainForm : public ::testing::Test {
protected:
    template <typename T>
    T* Find(const char* name)
    {
        // A missing widget is recorded under its name and null is returned; an ASSERT could not be
        // used in a function that returns a value.
        T* widget = Form.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    TTrelvix& Control() { return *Form.Trelvix(); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    TRadioGroup* Effects() { return Find<TRadioGroup>("RadioGroup"); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Clicks an effect item (choosing another item first if it is the chosen one already).
    void ChooseEffect(int index)
    {
        // Clicking the chosen item again would not count as a change and would load no preset. The
        // remainder lets the last item fall back on item 0. The other item's preset is loaded on
        // the way, so values that the wanted preset leaves alone may come from it.
        if (Effects()->ItemIndex() == index)
            Effects()->Button((index + 1) % EffectCount)->click();
        Effects()->Button(index)->click();
    }

    // What the form shows. Paused still counts as an active control.
    enum State { Idle, Playing, Paused };
    // Checks the widgets alone, because during the hold before a replay the buttons show Playing
    // while the control is not active.
    void ExpectButtons(State state)
    {
        EXPECT_EQ(Button("ActivateButton")->text(), state == Idle ? "Play" : "Stop");
        EXPECT_EQ(Button("PauseButton")->text(), state == Paused ? "Resume" : "Pause");
        EXPECT_EQ(Button("PauseButton")->isEnabled(), state != Idle);
        // The groups with settings can be used only while nothing plays.
        for (const char* group : {"RadioGroup", "RadioGroup1", "GroupBox1", "Panel1"})
            EXPECT_EQ(Find<QWidget>(group)->isEnabled(), state == Idle) << group;
    }
    void ExpectState(State state)
    {
        ExpectButtons(state);
        EXPECT_EQ(Control().Active(), state != Idle);
        // Whether the control is paused is compared only for an active one.
        if (state != Idle) {
            EXPECT_EQ(Control().IsPaused(), state == Paused);
        }
    }

    void SetUp() override { Form.show(); }
    void TearDown() override
    {
        // A test that ends in the middle of a run must not leave the control playing while the
        // form is destroyed.
        if (Control().Active())
            Control().Stop();
    }

    TMainForm Form;
};

TEST_F(MainForm, StartUpState)
{
    EXPECT_EQ(Form.windowTitle(), "Trelvix ActiveX Control 3.0 Demonstration");
    EXPECT_EQ(Form.size(), QSize(488, 384));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
    EXPECT_EQ(Effects()->ItemIndex(), 0);
    EXPECT_EQ(Effects()->Items().size(), EffectCount);
    EXPECT_EQ(Effects()->Items()[0], "MonoSlider");
    EXPECT_EQ(Find<TRadioGroup>("RadioGroup1")->ItemIndex(), 0);
    EXPECT_EQ(Edit("IntervalEdit")->text(), "10");
    EXPECT_EQ(Edit("StepsEdit")->text(), "5");
    EXPECT_EQ(Edit("DeltaEdit")->text(), "1");
    EXPECT_TRUE(Check("ReversibleCheckBox")->isChecked());
    EXPECT_FALSE(Check("ReverseCheckBox")->isChecked());
    EXPECT_FALSE(Check("UseThreadCheckBox")->isChecked());
    EXPECT_FALSE(Find<QComboBox>("RGBOrderComboBox")->isVisible());
    ExpectState(Idle);
    // The stored properties, then FormCreate.
    EXPECT_TRUE(Control().UseThread());  // thread mode although the box is unchecked
    EXPECT_EQ(Control().Operation(), aoMonoSlider);
    EXPECT_EQ(Control().Interval(), 10u);
    EXPECT_EQ(Control().Steps(), 5);
    EXPECT_EQ(Control().Delta(), 1);
    EXPECT_EQ(Control().Color(), clBlack);
    EXPECT_EQ(Control().Bitmap()->Width(), 446);
    EXPECT_EQ(Control().Bitmap()->Height(), 75);
    EXPECT_EQ(Control().Canvas().Brush.Color, RGBColor(192, 192, 192));
    // Row 74 is the last of 75, so this is the picture's bottom left pixel; the control's
    // background has the same colour.
    EXPECT_EQ(Control().Bitmap()->Canvas().Pixels(0, 74), RGBColor(192, 192, 192));
    ASSERT_EQ(Control().About()->Count(), 8);
    EXPECT_EQ(Control().About()->Strings(1), "Version: 1.0");
    // The control is exactly as large as its picture, 446 by 75.
    EXPECT_EQ(Control().geometry(), QRect(14, 24, 446, 75));
}

TEST_F(MainForm, EveryEffectItemLoadsItsPreset)
{
    for (int i = 0; i < EffectCount; ++i) {
        // Start from values that no preset writes, to see which ones each preset sets.
        Edit("DeltaEdit")->setText("77");
        Check("ReverseCheckBox")->setChecked(true);
        Control().SetColor(clRed);
        // The order of these two lines matters. Changing the combo box also changes the control,
        // so the control is set back to coRGB afterwards; finding coGBR later then shows that
        // choosing RGB applied it.
        Find<QComboBox>("RGBOrderComboBox")->setCurrentIndex(3);
        Control().SetRGBOrder(coRGB);
        ChooseEffect(i);
        // An item's index is its place in the form's list, not the number of the operation, so it
        // is translated first.
        const TAnimationOperation operation = EffectListOrder[static_cast<std::size_t>(i)];
        const TEffectPreset& preset = PresetFor(operation);
        SCOPED_TRACE(Effects()->Items()[i].toStdString());
        EXPECT_EQ(Control().Operation(), operation);
        EXPECT_EQ(Control().Interval(), preset.Interval);
        EXPECT_EQ(Control().Steps(), preset.Steps);
        // A preset without a delta leaves the 77 typed above, in the control as well as in the
        // edit.
        EXPECT_EQ(Control().Delta(), preset.Delta.value_or(77));
        EXPECT_EQ(Edit("IntervalEdit")->text(), QString::number(preset.Interval));
        EXPECT_EQ(Edit("StepsEdit")->text(), QString::number(preset.Steps));
        EXPECT_EQ(Edit("DeltaEdit")->text(), QString::number(preset.Delta.value_or(77)));
        EXPECT_EQ(Check("ReversibleCheckBox")->isChecked(), preset.ReverseOnDone);
        EXPECT_FALSE(Check("ReverseCheckBox")->isChecked());
        EXPECT_FALSE(Control().Reverse());
        // Red survives unless the preset writes a colour, and of the effects Bands alone does,
        // setting black.
        EXPECT_EQ(Control().Color(), operation == aoBands ? clBlack : clRed);
        EXPECT_EQ(Control().RGBOrder(), operation == aoRGB ? coGBR : coRGB);
        EXPECT_EQ(Find<QComboBox>("RGBOrderComboBox")->isVisible(), operation == aoRGB);
        EXPECT_EQ(Find<QLabel>("Label3")->isEnabled(), DeltaEnabled(i));
        EXPECT_EQ(Edit("DeltaEdit")->isEnabled(), DeltaEnabled(i));
    }
}

TEST_F(MainForm, PlayPauseResumeStop)
{
    // One button serves for Play and Stop, and another for Pause and Resume, so each click's
    // meaning depends on the state before it.
    Click("ActivateButton");
    ExpectState(Playing);
    Click("PauseButton");
    ExpectState(Paused);
    Click("PauseButton");
    ExpectState(Playing);
    Click("ActivateButton");
    ExpectState(Idle);
}

TEST_F(MainForm, PauseThenStopThenPlayStartsUnpaused)
{
    Click("ActivateButton");
    Click("PauseButton");
    // Stopping while paused has to clear the pause as well, or the next run would start frozen.
    Click("ActivateButton");
    ExpectState(Idle);
    EXPECT_EQ(Button("PauseButton")->text(), "Pause");
    Click("ActivateButton");
    ExpectState(Playing);
    // The button texts could be right with the control still paused, so the run must be seen to
    // advance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Control().Progress() > 0; }, 5000));
}

TEST_F(MainForm, ModifierAndCheckBoxesReachTheControl)
{
    Find<TRadioGroup>("RadioGroup1")->Button(2)->click();
    EXPECT_EQ(Control().Modifier(), amUp);
    QTest::mouseClick(Check("ReverseCheckBox"), Qt::LeftButton);
    EXPECT_TRUE(Control().Reverse());
    // The control starts in thread mode with the box unchecked, so this first click changes
    // nothing in it. The second click is the one that shows the box reaching the control.
    QTest::mouseClick(Check("UseThreadCheckBox"), Qt::LeftButton);
    EXPECT_TRUE(Control().UseThread());
    QTest::mouseClick(Check("UseThreadCheckBox"), Qt::LeftButton);
    EXPECT_FALSE(Control().UseThread());
    // RGB is chosen first because the combo box is visible only with that effect.
    ChooseEffect(15);  // RGB
    Find<QComboBox>("RGBOrderComboBox")->setCurrentIndex(5);
    EXPECT_EQ(Control().RGBOrder(), coBGR);
}

TEST_F(MainForm, EditsTakeDigitsOnly)
{
    QLineEdit* edit = Edit("StepsEdit");
    edit->clear();
    // Keys are judged one by one: the letters, the minus sign and the space are dropped, and 1, 2
    // and 3 remain.
    QTest::keyClicks(edit, "a1b2-3 ");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(Control().Steps(), 123);
    // Backspace is no digit but must still edit the text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "12");
    edit->selectAll();
    // Inserted text is taken or refused as a whole. "9x9" is refused, so the selected 12 stays and
    // does not become 99.
    edit->insert("9x9");  // pasted or dropped text is held to the same rule
    EXPECT_EQ(edit->text(), "12");
    edit->clear();  // an empty text changes nothing
    EXPECT_EQ(Control().Steps(), 12);
}

TEST_F(MainForm, ANumberTooLargeIsReportedAndChangesNothing)
{
    // Created before the texts are set, so that errors reported from then on are collected.
    test::ReportedErrors errors;
    QLineEdit* edit = Edit("IntervalEdit");
    // The largest signed 32-bit value is still accepted, and without a message: the single message
    // counted below belongs to the next text.
    edit->setText("2147483647");
    EXPECT_EQ(Control().Interval(), 2147483647u);
    // Ten times as large, and beyond 32 bits. The control keeps the last good value.
    edit->setText("21474836470");
    EXPECT_EQ(Control().Interval(), 2147483647u);
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], "'21474836470' is not a valid integer value");
}

// A finished effect with "Reverse on done": Twister, Wave and Bands replay at once, the
// others after a hold during which the window goes on working.
TEST_F(MainForm, ReverseOnDoneReplaysTheOtherWay)
{
    // Marquee stands for the effects with a hold and Twister for those that replay at once.
    for (TAnimationOperation operation : {aoMarquee, aoTwister}) {
        SCOPED_TRACE(::trelvix::Effects[operation].Name);
        // Set on the control directly, since clicking an effect item would load a preset and
        // overwrite the check boxes.
        Control().SetOperation(operation);
        Check("ReversibleCheckBox")->setChecked(true);
        Check("ReverseCheckBox")->setChecked(false);
        Click("ActivateButton");
        Control().SetProgress(1000000);  // past the end of either effect
        // The end is noticed by painting. PaintNow lets the form react before it returns, so the
        // hold can be checked straight away.
        Control().PaintNow();
        const bool immediate = operation == aoTwister;
        EXPECT_EQ(Form.HoldingBeforeReplay(), !immediate);
        if (!immediate) {
            EXPECT_FALSE(Control().Active());
            // The direction turns when the replay starts, not when the hold does.
            EXPECT_FALSE(Check("ReverseCheckBox")->isChecked());
            ExpectButtons(Playing);  // the buttons stay as they are while the frame is held
            bool painted = false;
            QTimer::singleShot(10, [&] { painted = true; });  // the event loop keeps running
            ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, 500));
            ASSERT_TRUE(QTest::qWaitFor([&] { return Control().Active(); }, 5000));
        }
        EXPECT_TRUE(Control().Active());
        EXPECT_TRUE(Check("ReverseCheckBox")->isChecked());
        EXPECT_TRUE(Control().Reverse());
        // The replay starts over from -1 and does not go on from where the first run ended.
        EXPECT_EQ(Control().Progress(), -1);
        ExpectState(Playing);
        // Stopped here so that the next effect's click on the same button means Play again.
        Click("ActivateButton");
        ExpectState(Idle);
    }
}

TEST_F(MainForm, StopDuringTheHoldCancelsTheReplay)
{
    // "Reverse on done" is checked when the form starts, so finishing Marquee leads into the hold.
    Control().SetOperation(aoMarquee);
    Click("ActivateButton");
    Control().SetProgress(1000000);
    Control().PaintNow();
    ASSERT_TRUE(Form.HoldingBeforeReplay());
    // The button still reads "Stop" during the hold although the control has already stopped, so
    // this click cancels the replay and does not start a new run.
    Click("ActivateButton");
    ExpectState(Idle);
    // Waits past the end of the hold, so that a replay still pending would have begun by now.
    QTest::qWait(TMainForm::ReplayHoldMs + 200);
    EXPECT_FALSE(Control().Active());
    EXPECT_FALSE(Check("ReverseCheckBox")->isChecked());
}

// A real repaint of a stopped control whose effect sits at its end reports the end again: an
// idle form takes no notice, and a hold that Stop cancelled stays cancelled.
TEST_F(MainForm, RepaintsOfAFinishedControlLeaveTheIdleFormIdle)
{
    // Turns an operation into its item's index. The search needs no check for a missing entry
    // because the list holds every effect.
    const auto choose = [&](TAnimationOperation operation) {
        const auto at = std::find(EffectListOrder.begin(), EffectListOrder.end(), operation);
        ChooseEffect(static_cast<int>(at - EffectListOrder.begin()));
    };
    // Goes through a real paint event, unlike PaintNow, so the report of the end arrives as a
    // posted event and has to be delivered by hand.
    const auto finish = [&] {
        Control().SetProgress(1000000);
        Control().repaint();
        QCoreApplication::sendPostedEvents();  // OnDone comes once the paint event is over
    };
    struct Scenario {
        const char* Name;
        std::function<void()> Run;
    };
    // Each scenario ends with an idle form, a stopped control and "Reverse on done" checked. A
    // form that did not ask whether it was idle would therefore start a replay at the next report
    // of the end.
    const Scenario scenarios[] = {
        {"Blinds played to the end, then \"Reverse on done\" checked",
         [&] {
             choose(aoBlinds);
             // Unchecked for the run itself, so that the end leads straight to idle without a
             // hold.
             Check("ReversibleCheckBox")->setChecked(false);
             Click("ActivateButton");
             finish();
             Check("ReversibleCheckBox")->setChecked(true);
         }},
        {"Zoom stopped during the hold",
         [&] {
             choose(aoZoom);  // its preset checks "Reverse on done"
             Click("ActivateButton");
             finish();
             ASSERT_TRUE(Form.HoldingBeforeReplay());
             Click("ActivateButton");
         }},
        {"Fade played to the end, then Zoom chosen",
         [&] {
             choose(aoFade);
             // Fade's preset checks the box, so it has to be cleared after the choice.
             Check("ReversibleCheckBox")->setChecked(false);
             Click("ActivateButton");
             finish();
             // Zoom's preset checks "Reverse on done" again, this time with no run to belong to.
             choose(aoZoom);
         }},
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));  // so that repaint() really paints
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.Name);
        scenario.Run();
        ExpectState(Idle);
        // The direction is remembered and compared later, because a replay would turn it.
        const bool reverse = Control().Reverse();
        int done = 0;
        // The connection refers to the local counter, while the control lives on into the next
        // scenario. It must therefore be cut before the counter goes out of scope.
        const QMetaObject::Connection counting = QObject::connect(&Control(), &TTrelvix::Done, [&] { ++done; });
        Control().SetProgress(1000000);
        Control().repaint();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(done, 1);  // the repaint did report the end
        QObject::disconnect(counting);
        EXPECT_FALSE(Form.HoldingBeforeReplay());
        // Longer than the hold, so that a replay which started late would show in the checks that
        // follow.
        QTest::qWait(TMainForm::ReplayHoldMs + 200);
        ExpectState(Idle);
        EXPECT_EQ(Control().Reverse(), reverse);
        EXPECT_EQ(Check("ReverseCheckBox")->isChecked(), reverse);
    }
}

TEST_F(MainForm, WithoutReverseOnDoneAFinishedEffectReturnsToIdle)
{
    Control().SetOperation(aoMarquee);
    // Unchecked before the run, since the form starts with this box checked.
    Check("ReversibleCheckBox")->setChecked(false);
    Click("ActivateButton");
    Control().SetProgress(1000000);
    Control().PaintNow();
    ExpectState(Idle);
    EXPECT_FALSE(Form.HoldingBeforeReplay());
}

TEST_F(MainForm, AboutBoxOpensModallyAndCloses)
{
    TAboutForm about;
    Form.SetAboutForm(&about);
    // Both keys have to close the box with the same result, although Escape would make an ordinary
    // QDialog end as rejected.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool wasModal = false;
        // Set up before the click, because the click does not return until the modal box has
        // closed. The timer fires inside the box's own event loop, looks at it and presses the
        // key.
        QTimer::singleShot(50, [&] {
            wasModal = about.isVisible() && about.isModal() && QApplication::activeModalWidget() == &about;
            QTest::keyClick(&about, static_cast<Qt::Key>(key));
        });
        Click("AboutButton");
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

TEST(AboutBox, TextListsEveryEffectInTheFormsOrder)
{
    const QString text = TAboutForm::Text();
    EXPECT_TRUE(text.contains("3.0"));
    // Starts at -1 so that a first match at position 0 would count. A missing name also gives -1
    // and so fails the comparison.
    int previous = -1;
    for (TAnimationOperation operation : EffectListOrder) {
        // The star in front and the line end behind keep a name from matching inside a longer one.
        const int at = text.indexOf(QString("* %1\n").arg(Effects[operation].Name));
        EXPECT_GT(at, previous) << Effects[operation].Name;
        previous = at;
    }
    EXPECT_TRUE(text.contains("18 frames per second"));
}

TEST(AboutBox, Layout)
{
    TAboutForm about;
    EXPECT_EQ(about.windowTitle(), "About Trelvix");
    EXPECT_EQ(about.size(), QSize(616, 344));
    auto* ok = about.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    // The button ends at 536 + 73 = 609 and 312 + 25 = 337, which leaves 7 pixels to the right and
    // bottom edges.
    EXPECT_EQ(ok->geometry(), QRect(536, 312, 73, 25));
    EXPECT_TRUE(ok->isDefault());
}

} // namespace
} // namespace trelvix

namespace trelvix {
namespace {

// The program ends by destroying its forms after the event loop; a control playing in thread
// mode must not hold that up or outlive it.
TEST(MainFormShutdown, ClosingWhilePlayingInThreadModeEndsAtOnce)
{
    // Held by pointer so that the test can destroy the form at a moment of its choosing.
    auto form = std::make_unique<TMainForm>();
    form->show();
    ASSERT_TRUE(form->Trelvix()->UseThread());
    form->findChild<QPushButton*>("ActivateButton")->click();
    // Waits until the run is well under way, so that the form is closed with the thread really at
    // work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Trelvix()->Progress() > 20; }, 5000));
    form->close();
    form.reset();
    // Gives the thread two seconds to end; one that was still running would make this false.
    EXPECT_TRUE(TThread::WaitForAll(std::chrono::seconds(2)));
    // Delivers what the thread had queued for the control that is now gone. Such events must not
    // reach the destroyed object.
    QCoreApplication::processEvents();  // ticks handed over before the end are dropped
}

// Writes a picture of the main form to the file that TRELVIX_SCREENSHOT names (the README's
// screenshot is made this way); skipped otherwise.
TEST(MainFormScreenshot, WritesTheFormToAFile)
{
    const QByteArray path = qgetenv("TRELVIX_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set TRELVIX_SCREENSHOT to a PNG file name";
    TMainForm form;
    form.show();
    form.Trelvix()->SetProgress(300);  // a frame in the middle of the first effect
    form.Trelvix()->PaintNow();
    // Lets the event loop run briefly so that outstanding layout and paint events are handled
    // before the picture is taken.
    QTest::qWait(50);
    // The format is named outright, so the file is a PNG whatever its name ends in.
    ASSERT_TRUE(form.grab().save(QString::fromLocal8Bit(path), "PNG"));
}

} // namespace
} // namespace trelvix
