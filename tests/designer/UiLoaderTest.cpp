// Forms that hold the control, loaded at run time through QUiLoader with the Designer plugin.
// The test links no Trelvix code: the control comes from the plugin and the library it loads,
// so that, pointed at an installed plugin (TRELVIX_DESIGNER_PLUGINS=DIR), it checks the
// installed plugin and library. Values are read through Qt's meta-object system.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>

#include "demo/RadioGroup.h"

namespace trelvix {
namespace {

// Only the plugin folder under test: not the system's, which may hold an installed plugin.
class FormLoader : public QUiLoader {
public:
    FormLoader()
    {
        const QByteArray dir = qgetenv("TRELVIX_DESIGNER_PLUGINS");
        clearPluginPaths();
        addPluginPath(dir.isEmpty() ? QStringLiteral(TRELVIX_BUILD_DESIGNER_PLUGINS) : QString::fromLocal8Bit(dir));
    }

    // The demonstration form's radio groups are the program's own widget.
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className != QLatin1String("trelvix::TRadioGroup"))
            return QUiLoader::createWidget(className, parent, name);
        auto* group = new TRadioGroup(parent);
        group->setObjectName(name);
        return group;
    }
};

std::unique_ptr<QWidget> LoadForm(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    FormLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&file));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

// The control named "Trelvix" of a form, made by the plugin; nullptr when QUiLoader put a
// plain QWidget in its place (as it does for a class it cannot create).
QWidget* ControlOf(QWidget& form)
{
    auto* control = form.findChild<QWidget*>(QStringLiteral("Trelvix"));
    EXPECT_NE(control, nullptr);
    if (!control)
        return nullptr;
    EXPECT_STREQ(control->metaObject()->className(), "trelvix::TTrelvix");
    return control->metaObject()->className() == QByteArrayView("trelvix::TTrelvix") ? control : nullptr;
}

QString EnumKey(const QObject& object, const char* property)
{
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(property));
    return QString::fromLatin1(p.enumerator().valueToKey(p.read(&object).toInt()));
}

// The values a form stored, property by property; enumerations by key.
struct TStoredValues {
    QStringList About;
    int Color, Delta;
    uint Interval;
    const char* RGBOrder;
    const char* Modifier;
    const char* Operation;
    bool Reverse, UseThread;
    int Steps;
};

void ExpectValues(const QObject& control, const TStoredValues& v)
{
    EXPECT_EQ(control.property("About").toStringList(), v.About);
    EXPECT_EQ(control.property("Color").toInt(), v.Color);
    EXPECT_EQ(control.property("Delta").toInt(), v.Delta);
    EXPECT_EQ(control.property("Interval").toUInt(), v.Interval);
    EXPECT_EQ(EnumKey(control, "RGBOrder"), v.RGBOrder);
    EXPECT_EQ(EnumKey(control, "Modifier"), v.Modifier);
    EXPECT_EQ(EnumKey(control, "Operation"), v.Operation);
    EXPECT_EQ(control.property("Reverse").toBool(), v.Reverse);
    EXPECT_EQ(control.property("UseThread").toBool(), v.UseThread);
    EXPECT_EQ(control.property("Steps").toInt(), v.Steps);
    EXPECT_FALSE(control.property("Active").toBool());
    // The picture is the stored one, pixel for pixel.
    const QImage picture = control.property("Bitmap").value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture, QImage(QStringLiteral(":/trelvix/Picture.png")).convertToFormat(QImage::Format_RGB32));
}

TEST(UiLoader, AFormWithTheControlLoadsWithItsStoredValues)
{
    const std::unique_ptr<QWidget> form = LoadForm(QStringLiteral(TRELVIX_TEST_FORM));
    ASSERT_TRUE(form);
    QWidget* control = ControlOf(*form);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(4, 4, 120, 40));
    ExpectValues(*control, {{"Component: TTrelvix", "Stored by a form"}, 0x123456, 7, 5,
                            "coGBR", "amDown", "aoIris", true, false, 25});
}

TEST(UiLoader, AButtonConnectedToStartPlaysTheControlToItsEnd)
{
    const std::unique_ptr<QWidget> form = LoadForm(QStringLiteral(TRELVIX_TEST_FORM));
    ASSERT_TRUE(form);
    QWidget* control = ControlOf(*form);
    ASSERT_NE(control, nullptr);
    QSignalSpy done(control, SIGNAL(Done()));
    form->show();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("PlayButton")), Qt::LeftButton);
    EXPECT_TRUE(control->property("Active").toBool());
    // Played by its timer until the effect ends (a form loaded at run time is not designing).
    EXPECT_TRUE(done.wait(60000));
    EXPECT_FALSE(control->property("Active").toBool());
}

TEST(UiLoader, TheDemonstrationFormLoads)
{
    const std::unique_ptr<QWidget> form = LoadForm(QStringLiteral(TRELVIX_DEMO_FORM));
    ASSERT_TRUE(form);
    QWidget* control = ControlOf(*form);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(14, 24, 446, 75));
    const QStringList about = {"Component: TTrelvix", "Version: 1.0", "Author: The Trelvix developers",
                               "Address: 1 Example Street, Exampletown", "E-mail: trelvix@example.com",
                               "Plays 19 animated picture effects,", "paced by a timer or a thread.",
                               "See the About box of the demonstration."};
    ExpectValues(*control, {about, 0, 1, 10, "coRGB", "amLeft", "aoSlider", false, true, 10});
    auto* effects = form->findChild<TRadioGroup*>(QStringLiteral("RadioGroup"));
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->Columns(), 2);
}

// A stack of three pages with its properties, as Designer stores it: the pages are the
// stack's (added through the method the form names), the properties are the stored ones, and
// a change of page plays a transition.
TEST(UiLoader, AFormWithAStackLoadsItsPagesAndProperties)
{
    const std::unique_ptr<QWidget> form = LoadForm(QStringLiteral(TRELVIX_STACK_FORM));
    ASSERT_TRUE(form);
    auto* stack = form->findChild<QWidget*>(QStringLiteral("TrelvixStack"));
    ASSERT_NE(stack, nullptr);
    ASSERT_STREQ(stack->metaObject()->className(), "trelvix::TTrelvixStack");
    EXPECT_EQ(stack->geometry(), QRect(10, 10, 200, 120));

    EXPECT_EQ(stack->property("count").toInt(), 3);
    QStringList pages;
    for (int i = 0; i < 3; ++i) {
        QWidget* page = nullptr;
        EXPECT_TRUE(QMetaObject::invokeMethod(stack, "widget", Q_RETURN_ARG(QWidget*, page), Q_ARG(int, i)));
        pages << (page ? page->objectName() : QStringLiteral("none"));
    }
    EXPECT_EQ(pages, (QStringList{"WelcomePage", "SettingsPage", "DonePage"}));
    EXPECT_NE(form->findChild<QPushButton*>(QStringLiteral("ApplyButton")), nullptr);

    EXPECT_EQ(EnumKey(*stack, "Operation"), "aoIris");
    EXPECT_EQ(EnumKey(*stack, "Modifier"), "amUp");
    EXPECT_TRUE(stack->property("Reverse").toBool());
    EXPECT_EQ(stack->property("Delta").toInt(), 3);
    EXPECT_EQ(stack->property("Duration").toInt(), 500);
    EXPECT_EQ(EnumKey(*stack, "EasingType"), "InOutQuad");
    EXPECT_EQ(stack->property("Interval").toUInt(), 20u);
    EXPECT_TRUE(stack->property("UseThread").toBool());
    EXPECT_EQ(stack->property("currentIndex").toInt(), 1);
    auto* settings = form->findChild<QWidget*>(QStringLiteral("SettingsPage"));
    ASSERT_NE(settings, nullptr);

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(settings->isVisible());
    QSignalSpy changed(stack, SIGNAL(currentChanged(int)));
    QSignalSpy done(stack, SIGNAL(TransitionDone()));
    stack->setProperty("currentIndex", 2);
    EXPECT_EQ(changed.size(), 1);
    auto* player = stack->findChild<QWidget*>(QStringLiteral("TransitionControl"));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(done.wait(60000));
    EXPECT_FALSE(player->isVisible());
}

} // namespace
} // namespace trelvix
