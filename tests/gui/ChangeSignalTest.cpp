// The properties' change signals on the control and the stack: every property has one, it
// fires once per real change and never for a set to the value a property has or one that is
// ignored; Active's also at the end of a run. And the settings both share as one value.
#include <gtest/gtest.h>

#include <string>

#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "component/TrelvixStack.h"
#include "tests/support/ControlFixture.h"
#include "tests/support/QtMessages.h"

namespace trelvix {
namespace {

using test::SetPicture;

// Every property a class declares has a change signal.
TEST(ChangeSignals, EveryPropertyHasOne)
{
    for (const QMetaObject* meta : {&TTrelvix::staticMetaObject, &TTrelvixStack::staticMetaObject}) {
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            EXPECT_TRUE(property.hasNotifySignal()) << meta->className() << "::" << property.name();
        }
    }
}

QPixmap Pixmap(QColor color)
{
    QPixmap pixmap(2, 1);
    pixmap.fill(color);
    return pixmap;
}

// One property: a value other than its default, which a set must tell once, then not again.
struct TPropertyCase {
    const char* Name;
    QVariant Other;
};

void ExpectOneSignalPerChange(QObject& object, const TPropertyCase& k)
{
    SCOPED_TRACE(std::string(object.metaObject()->className()) + "::" + k.Name);
    const QMetaProperty property =
        object.metaObject()->property(object.metaObject()->indexOfProperty(k.Name));
    ASSERT_TRUE(property.isValid());
    QSignalSpy spy(&object, property.notifySignal());
    ASSERT_TRUE(property.write(&object, property.read(&object)));  // the value it has
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(property.write(&object, k.Other));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_NE(property.read(&object), QVariant()) << "readable after the change";
    ASSERT_TRUE(property.write(&object, k.Other));
    EXPECT_EQ(spy.count(), 1) << "set again to the same value";
}

TEST(ChangeSignals, ControlTellsEachChangeOnce)
{
    const TPropertyCase cases[] = {
        {"About", QStringList{"Component: mine"}},
        {"Bitmap", Pixmap(Qt::red)},
        {"Backdrop", Pixmap(Qt::blue)},
        {"Color", 0x123456},
        {"Delta", 3},
        {"Interval", 7u},
        {"RGBOrder", QVariant::fromValue(coBGR)},
        {"Modifier", QVariant::fromValue(amDown)},
        {"Operation", QVariant::fromValue(aoSpiral)},
        {"Reverse", true},
        {"UseThread", true},
        {"Steps", 5},
        {"Duration", 250},
        {"Easing", QEasingCurve(QEasingCurve::InOutQuad)},
        {"EasingType", QVariant::fromValue(QEasingCurve::OutBounce)},
        {"FillMode", QVariant::fromValue(TFillMode::PreserveAspectCrop)},
        {"Smooth", true},
    };
    for (const TPropertyCase& k : cases) {
        TTrelvix control;
        ExpectOneSignalPerChange(control, k);
    }
}

TEST(ChangeSignals, StackTellsEachChangeOnce)
{
    const TPropertyCase cases[] = {
        {"Operation", QVariant::fromValue(aoSpiral)},
        {"Modifier", QVariant::fromValue(amDown)},
        {"Reverse", true},
        {"Delta", 3},
        {"Duration", 250},
        {"Easing", QEasingCurve(QEasingCurve::InOutQuad)},
        {"EasingType", QVariant::fromValue(QEasingCurve::OutBounce)},
        {"Interval", 7u},
        {"UseThread", true},
        {"Smooth", false},
    };
    for (const TPropertyCase& k : cases) {
        TTrelvixStack stack;
        ExpectOneSignalPerChange(stack, k);
    }
}

// A change the control ignores or refuses is not told: while active for those it keeps, and
// values out of range.
TEST(ChangeSignals, IgnoredAndRefusedValuesAreNotTold)
{
    TTrelvix control;
    SetPicture(control, {"ab"});
    control.Start();
    QSignalSpy operation(&control, &TTrelvix::OperationChanged);
    QSignalSpy modifier(&control, &TTrelvix::ModifierChanged);
    QSignalSpy reverse(&control, &TTrelvix::ReverseChanged);
    QSignalSpy color(&control, &TTrelvix::ColorChanged);
    QSignalSpy order(&control, &TTrelvix::RGBOrderChanged);
    QSignalSpy thread(&control, &TTrelvix::UseThreadChanged);
    QSignalSpy fill(&control, &TTrelvix::FillModeChanged);
    QSignalSpy bitmap(&control, &TTrelvix::BitmapModified);
    QSignalSpy backdrop(&control, &TTrelvix::BackdropChanged);
    QSignalSpy duration(&control, &TTrelvix::DurationChanged);
    QSignalSpy easing(&control, &TTrelvix::EasingChanged);
    control.SetOperation(aoZoom);
    control.SetModifier(amUp);
    control.SetReverse(true);
    control.SetColor(0xFF);
    control.SetRGBOrder(coGBR);
    control.SetUseThread(true);
    control.SetFillMode(TFillMode::Stretch);
    control.SetBitmapPixmap(Pixmap(Qt::green));
    control.SetBackdropPixmap(Pixmap(Qt::green));
    control.SetDuration(-1);
    {
        test::QtMessages messages;
        control.SetEasingType(QEasingCurve::BezierSpline);
    }
    for (const QSignalSpy* spy : {&operation, &modifier, &reverse, &color, &order, &thread, &fill, &bitmap, &backdrop,
                                  &duration, &easing})
        EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();

    // Taken while active, and told.
    QSignalSpy delta(&control, &TTrelvix::DeltaChanged);
    control.SetDelta(4);
    EXPECT_EQ(delta.count(), 1);
    control.Stop();
}

// Drawing on the picture's canvas is a change of Bitmap (each canvas call raises the
// picture's OnChange).
TEST(ChangeSignals, DrawingOnThePictureIsAChange)
{
    TTrelvix control;
    SetPicture(control, {"ab"});
    QSignalSpy spy(&control, &TTrelvix::BitmapModified);
    control.Bitmap()->Canvas().SetPixels(0, 0, 0x00FF00);
    EXPECT_EQ(spy.count(), 1);
}

// The stack's count tells every page added or removed, a page deleted too.
TEST(ChangeSignals, StackCountFollowsItsPages)
{
    TTrelvixStack stack;
    QSignalSpy spy(&stack, &TTrelvixStack::countChanged);
    auto* first = new QWidget;
    stack.addWidget(first);
    stack.insertWidget(0, new QWidget);
    stack.removeWidget(first);
    delete stack.widget(0);
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_EQ(spy[1][0].toInt(), 2);
    EXPECT_EQ(spy[2][0].toInt(), 1);
    EXPECT_EQ(spy[3][0].toInt(), 0);
    delete first;
}

// Active: true at Start, false at Stop, and false at the end of a run, before OnDone, also
// when the run ends in a paint event (told once the event is over) and for a control that is
// not painted.
TEST(ChangeSignals, ActiveIsToldAtStartStopAndTheEndOfARun)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "painted" : "not painted");
        QWidget window;
        window.resize(20, 20);
        auto* control = new TTrelvix(&window);
        control->setGeometry(0, 0, 2, 2);
        SetPicture(*control, {"ab", "cd"});
        control->SetOperation(aoFade);
        control->SetSteps(1000);
        control->SetInterval(1);
        std::string heard;
        QObject::connect(control, &TTrelvix::ActiveChanged, control,
                         [&](bool active) { heard += active ? "active " : "inactive "; });
        control->OnDone = [&](TObject*) { heard += "done "; };
        if (shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        control->Start();
        control->Stop();
        control->Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !control->Active(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard, "active inactive active inactive done ");
    }
}

// A handler of ActiveChanged may delete the control at the end of a run.
TEST(ChangeSignals, ActiveHandlerMayDeleteTheControl)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "painted" : "not painted");
        test::QtMessages messages;
        QWidget window;
        window.resize(20, 20);
        QPointer<TTrelvix> control = new TTrelvix(&window);
        control->setGeometry(0, 0, 2, 2);
        SetPicture(*control, {"ab", "cd"});
        control->SetOperation(aoFade);
        control->SetSteps(1000);
        control->SetInterval(1);
        if (shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        control->Start();
        QObject::connect(control, &TTrelvix::ActiveChanged, control, [&](bool active) {
            if (!active)
                delete control.data();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return control.isNull(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.Messages.empty());
    }
}

// The settings as one value: the control's and the stack's defaults, their ranges, and a
// round trip through each class.
TEST(EffectSettings, DefaultsRangesAndRoundTrips)
{
    const TEffectSettings control;
    EXPECT_EQ(control.Operation(), aoMarquee);
    EXPECT_EQ(control.Delta(), 10);
    EXPECT_EQ(control.Steps(), 1);
    EXPECT_EQ(control.Interval(), 100u);
    EXPECT_EQ(control.Duration(), 0);
    EXPECT_EQ(control.Easing().type(), QEasingCurve::Linear);
    EXPECT_EQ(control.FillMode(), TFillMode::Pad);
    EXPECT_FALSE(control.Smooth());
    EXPECT_EQ(TTrelvix().Settings(), control);

    const TEffectSettings transition = TEffectSettings::Transition();
    EXPECT_EQ(transition.Operation(), aoFade);
    EXPECT_EQ(transition.Duration(), 300);
    EXPECT_EQ(transition.Easing().type(), QEasingCurve::OutCubic);
    EXPECT_EQ(transition.Interval(), 15u);
    EXPECT_TRUE(transition.Smooth());
    EXPECT_EQ(TTrelvixStack().Settings(), transition);

    TEffectSettings s;
    EXPECT_FALSE(s.SetDuration(-1));
    EXPECT_EQ(s.Duration(), 0);
    EXPECT_TRUE(s.SetDuration(0) == false && s.SetDuration(1));
    {
        test::QtMessages messages;
        for (const auto type : {QEasingCurve::BezierSpline, QEasingCurve::TCBSpline, QEasingCurve::Custom,
                                QEasingCurve::NCurveTypes})
            EXPECT_FALSE(s.SetEasingType(type));
        EXPECT_EQ(messages.Messages.size(), 4u);
    }
    EXPECT_EQ(s.Easing().type(), QEasingCurve::Linear);

    s.SetOperation(aoRGB);
    s.SetRGBOrder(coBRG);
    s.SetColor(0x0000FF);
    s.SetDelta(-3);
    s.SetReverse(true);
    s.SetEasingType(QEasingCurve::InQuart);
    TTrelvix c;
    c.SetSettings(s);
    EXPECT_EQ(c.Settings(), s);
    TTrelvixStack stack;
    stack.SetSettings(s);
    EXPECT_EQ(stack.Settings(), s);
}

} // namespace
} // namespace trelvix
