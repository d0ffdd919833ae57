// The Designer plugin, loaded from its file as Qt Designer loads it, and driven through the
// interface Designer uses.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QColorDialog>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QPluginLoader>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <trelvix/Trelvix.h>

namespace trelvix {
namespace {

// Designer's core as far as the plugin uses it: the extension manager.
class TestCore : public QDesignerFormEditorInterface {
public:
    // The members are constructed before this body runs, so the registered address already refers
    // to a live manager. It is public so that tests can query it with qt_extension.
    TestCore() { setExtensionManager(&Extensions); }
    QExtensionManager Extensions;
};

// Loads the plugin afresh for each test and keeps its two widget descriptions at hand. Controls
// and stacks must be destroyed before TearDown unloads the library, because their code lives there
// or depends on it; the tests ensure this by holding them in local smart pointers that end with
// the test body.
class DesignerPlugin : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so tests use Widget and
    // StackWidget without checking them for null.
    void SetUp() override
    {
        Loader.setFileName(QStringLiteral(TRELVIX_DESIGNER_PLUGIN));
        // Asking for the instance loads the library on demand. A null result means loading failed,
        // and only then does errorString carry the reason.
        QObject* instance = Loader.instance();
        ASSERT_NE(instance, nullptr) << Loader.errorString().toStdString();
        auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
        ASSERT_NE(collection, nullptr);
        const QList<QDesignerCustomWidgetInterface*> widgets = collection->customWidgets();
        ASSERT_EQ(widgets.size(), 2);
        for (QDesignerCustomWidgetInterface* widget : widgets) {
            // Descriptions are found by name, so their order in the collection does not matter. A
            // renamed class leaves its pointer null and stops at the assertions below.
            if (widget->name() == u"trelvix::TTrelvix")
                Widget = widget;
            if (widget->name() == u"trelvix::TTrelvixStack")
                StackWidget = widget;
        }
        ASSERT_NE(Widget, nullptr);
        ASSERT_NE(StackWidget, nullptr);
    }
    // Every test starts from a fresh, uninitialized description.
    void TearDown() override { Loader.unload(); }

    // A control as Designer makes it: the description initialized with Designer's core first.
    std::unique_ptr<TTrelvix> CreateInDesigner()
    {
        // The guard lets a test call this more than once, since the description stays initialized
        // until the plugin is unloaded. Widget and StackWidget each have their own initialized
        // state.
        if (!Widget->isInitialized())
            Widget->initialize(&Core);
        return Create();
    }
    std::unique_ptr<TTrelvix> Create()
    {
        // No parent is passed, so the returned smart pointer is the only owner.
        QWidget* widget = Widget->createWidget(nullptr);
        auto* control = qobject_cast<TTrelvix*>(widget);
        // ASSERT macros need a function returning void, so the failure is recorded here and
        // callers assert on the returned pointer before using it.
        EXPECT_NE(control, nullptr);
        // A widget of the wrong type would have no owner once the cast fails, so it is deleted
        // here and the caller gets an empty pointer.
        if (!control)
            delete widget;
        return std::unique_ptr<TTrelvix>(control);
    }

    // A stack as Designer makes it (`inDesigner`) or as QUiLoader does.
    std::unique_ptr<TTrelvixStack> CreateStack(bool inDesigner)
    {
        // Passing false only skips initialization; it does not undo one made earlier in the same
        // test.
        if (inDesigner && !StackWidget->isInitialized())
            StackWidget->initialize(&Core);
        QWidget* widget = StackWidget->createWidget(nullptr);
        auto* stack = qobject_cast<TTrelvixStack*>(widget);
        EXPECT_NE(stack, nullptr);
        if (!stack)
            delete widget;
        return std::unique_ptr<TTrelvixStack>(stack);
    }

    QPluginLoader Loader;
    // Both pointers refer to objects supplied by the loaded plugin. They are not deleted here and
    // must not be used after the unload.
    QDesignerCustomWidgetInterface* Widget = nullptr;
    QDesignerCustomWidgetInterface* StackWidget = nullptr;
    TestCore Core;
};

TEST_F(DesignerPlugin, DescribesTheControlForTheWidgetBox)
{
    EXPECT_EQ(Widget->name(), "trelvix::TTrelvix");
    EXPECT_EQ(Widget->group(), "Trelvix");
    EXPECT_EQ(Widget->includeFile(), "trelvix/Trelvix.h");
    EXPECT_FALSE(Widget->isContainer());
    EXPECT_FALSE(Widget->toolTip().isEmpty());
    const QPixmap icon = Widget->icon().pixmap(32, 32);
    ASSERT_FALSE(icon.isNull());
    // QIcon does not enlarge its images to the size asked for, so an icon with only smaller ones
    // would fail here.
    EXPECT_EQ(icon.size(), QSize(32, 32));

    // The new control's markup: the class, a valid object name, the control's own size.
    QXmlStreamReader xml(Widget->domXml());
    bool widgetSeen = false;
    QStringList numbers;
    // The reader also reports its end on malformed markup, so the loop terminates either way and
    // hasError below tells the two cases apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            widgetSeen = true;
            EXPECT_EQ(xml.attributes().value("class"), u"trelvix::TTrelvix");
            EXPECT_EQ(xml.attributes().value("name"), u"Trelvix");
        }
        // Every width and height in the markup is collected, so a second size, such as a minimum,
        // would lengthen the list and fail the comparison with two entries.
        if (xml.isStartElement() && (xml.name() == u"width" || xml.name() == u"height"))
            numbers << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(widgetSeen);
    EXPECT_EQ(numbers, (QStringList{"65", "65"}));
}

TEST_F(DesignerPlugin, InDesignerAnEmptyControlShowsItsDashedOutline)
{
    const std::unique_ptr<TTrelvix> control = CreateInDesigner();
    ASSERT_TRUE(control);
    EXPECT_TRUE(Widget->isInitialized());
    EXPECT_TRUE(control->Designing());
    EXPECT_FALSE(control->Active());
    // Paints synchronously, so the surface can be read straight away without showing the control
    // or running the event loop.
    control->PaintNow();
    const TBitmap& surface = control->Surface();
    // Fatal because the reads below index the surface directly, up to column 47 and row 32; a
    // smaller surface would be read out of bounds.
    ASSERT_EQ(surface.Width(), 65);
    ASSERT_EQ(surface.Height(), 65);
    // Resolves the system colour to the pixel value the scan lines hold. In the loop below, x from
    // 0 to 17 expects 0 and 18 to 23 expects the face colour; 24 to 41 and 42 to 47 repeat this,
    // so two full periods are checked.
    const std::uint32_t face = ColorToRGB(clBtnFace);
    // Black dashes of 18 pixels with gaps of 6 along the edges; the inside is the button face.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(surface.ScanLine(0)[x], x % 24 < 18 ? 0u : face) << "x " << x;
    EXPECT_EQ(surface.ScanLine(32)[32], face);
}

TEST_F(DesignerPlugin, OutsideDesignerTheControlPlays)
{
    // QUiLoader creates controls without initializing the description.
    const std::unique_ptr<TTrelvix> control = Create();
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->Designing());
    control->PaintNow();
    // This corner pixel tells the modes apart: in Designer it is the first black pixel of a dash.
    EXPECT_EQ(control->Surface().ScanLine(0)[0], ColorToRGB(clBtnFace));
}

TEST_F(DesignerPlugin, TheContextMenuChoosesTheColorAndKeepsItANumber)
{
    const std::unique_ptr<TTrelvix> control = CreateInDesigner();
    ASSERT_TRUE(control);
    // The lookup uses the manager of the same Core that was passed to initialize. TestCore
    // registers no extension factories itself, so finding the menu shows that the plugin did.
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(&Core.Extensions, control.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->taskActions().size(), 1);
    ASSERT_EQ(menu->preferredEditAction(), menu->taskActions().front());
    // The dialog starts at the control's colour (a system colour resolved); OK stores the
    // chosen colour as 0x00RRGGBB, Cancel leaves the property alone.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        // Reset in each round, so the result does not depend on what the previous round stored.
        control->SetColor(clBtnFace);
        QColor shown;
        // Must be queued before the trigger, which blocks in the dialog's own event loop until the
        // dialog closes. The timer fires inside that loop, and the captured locals are still alive
        // then.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentColor();
            // The colour is changed before Cancel too, so that rejecting has something to discard.
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            accept ? dialog->accept() : dialog->reject();
        });
        menu->preferredEditAction()->trigger();
        EXPECT_EQ(shown, QColor::fromRgb(ColorToRGB(clBtnFace)));
        // After Cancel the property must still hold the symbolic clBtnFace, not the RGB value the
        // dialog showed. After OK the components 0x12, 0x34 and 0x56 are packed into 0x123456.
        EXPECT_EQ(control->property("Color").toInt(), accept ? 0x123456 : clBtnFace);
    }
}

// What Designer's property editor and signal/slot editor read from the control's meta-object.
TEST_F(DesignerPlugin, PropertiesHaveEditorsThatFitThemAndTheCommandsAreSlots)
{
    const std::unique_ptr<TTrelvix> control = Create();
    ASSERT_TRUE(control);
    const QMetaObject* meta = control->metaObject();
    // EnumKeys selects the check: 0 means a plain property compared by Type, anything else an
    // enumeration compared by its key count and first key.
    struct Case {
        const char* Name;
        QMetaType::Type Type;  // UnknownType for the enumerations
        int EnumKeys;
        const char* FirstKey;
    };
    const Case cases[] = {
        {"About", QMetaType::QStringList, 0, nullptr},
        {"Bitmap", QMetaType::QPixmap, 0, nullptr},
        {"Color", QMetaType::Int, 0, nullptr},
        {"Delta", QMetaType::Int, 0, nullptr},
        {"Interval", QMetaType::UInt, 0, nullptr},
        {"RGBOrder", QMetaType::UnknownType, 6, "coRGB"},
        {"Modifier", QMetaType::UnknownType, 4, "amLeft"},
        {"Operation", QMetaType::UnknownType, 19, "aoMarquee"},
        {"Reverse", QMetaType::Bool, 0, nullptr},
        {"UseThread", QMetaType::Bool, 0, nullptr},
        {"Steps", QMetaType::Int, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An unknown name gives index -1 and an invalid property, which the next assertion
        // catches.
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.Name));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isDesignable());
        EXPECT_TRUE(property.isStored());
        EXPECT_TRUE(property.isWritable());
        if (c.EnumKeys == 0) {
            EXPECT_FALSE(property.isEnumType());
            EXPECT_EQ(property.metaType().id(), c.Type);
        } else {
            ASSERT_TRUE(property.isEnumType());
            EXPECT_EQ(property.enumerator().keyCount(), c.EnumKeys);
            EXPECT_STREQ(property.enumerator().key(0), c.FirstKey);
        }
    }
    // Active is run-time state, so it must not be marked for saving with a form.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Active")).isStored());

    for (const char* slot : {"Start()", "Stop()", "Pause()", "Resume()", "Reset()"}) {
        const int index = meta->indexOfSlot(slot);
        ASSERT_GE(index, 0) << slot;
        // indexOfSlot finds private and protected slots as well, so access is checked separately.
        EXPECT_EQ(meta->method(index).access(), QMetaMethod::Public) << slot;
    }
    EXPECT_GE(meta->indexOfSignal("Done()"), 0);
}

TEST_F(DesignerPlugin, DescribesTheStackAsAContainerWithAFirstPage)
{
    EXPECT_EQ(StackWidget->group(), "Trelvix");
    EXPECT_EQ(StackWidget->includeFile(), "trelvix/Trelvix.h");
    EXPECT_TRUE(StackWidget->isContainer());
    EXPECT_FALSE(StackWidget->toolTip().isEmpty());
    EXPECT_FALSE(StackWidget->icon().pixmap(32, 32).isNull());

    // The new stack's markup: the stack with one plain page, and the custom widget's entry
    // naming the method forms add pages with.
    QXmlStreamReader xml(StackWidget->domXml());
    QStringList widgets;
    QString extends, addPage;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Class and name are joined in document order, so the comparison below also fixes that the
        // stack comes before its page and that there is no other widget.
        if (xml.name() == u"widget")
            widgets << xml.attributes().value("class").toString() + ' ' + xml.attributes().value("name").toString();
        else if (xml.name() == u"extends")
            extends = xml.readElementText();
        else if (xml.name() == u"addpagemethod")
            addPage = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(widgets, (QStringList{"trelvix::TTrelvixStack TrelvixStack", "QWidget page"}));
    EXPECT_EQ(extends, "QFrame");
    EXPECT_EQ(addPage, "addWidget");
    // QUiLoader makes stacks without initializing the description: they play transitions.
    const std::unique_ptr<TTrelvixStack> stack = CreateStack(false);
    ASSERT_TRUE(stack);
    EXPECT_FALSE(stack->Designing());
    // The method named in the markup must also be callable through the meta-object, with exactly
    // this signature.
    EXPECT_GE(stack->metaObject()->indexOfMethod("addWidget(QWidget*)"), 0);
}

// Designer lists, adds, inserts, removes and shows pages through the container extension; in
// Designer pages change at once, outside it they play transitions.
TEST_F(DesignerPlugin, DesignerHandlesTheStacksPagesThroughItsContainerExtension)
{
    const std::unique_ptr<TTrelvixStack> stack = CreateStack(true);
    ASSERT_TRUE(stack);
    EXPECT_TRUE(stack->Designing());
    auto* pages = qt_extension<QDesignerContainerExtension*>(&Core.Extensions, stack.get());
    ASSERT_NE(pages, nullptr);
    const std::unique_ptr<TTrelvix> control = CreateInDesigner();
    // Both kinds of widget share one manager, so the container extension must be refused for the
    // plain control.
    EXPECT_EQ(qt_extension<QDesignerContainerExtension*>(&Core.Extensions, control.get()), nullptr);

    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* third = new QWidget;
    EXPECT_TRUE(pages->canAddWidget());
    pages->addWidget(first);
    pages->addWidget(third);
    // Inserting at 1 moves third from index 1 to 2, which is why setCurrentIndex(2) below selects
    // it. The current page stays at 0 throughout.
    pages->insertWidget(1, second);
    EXPECT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->widget(1), second);
    EXPECT_EQ(pages->currentIndex(), 0);

    stack->resize(100, 80);
    stack->show();
    pages->setCurrentIndex(2);
    EXPECT_EQ(stack->currentWidget(), third);
    // Checked without returning to the event loop, so the page change must already be complete
    // when setCurrentIndex returns.
    EXPECT_FALSE(stack->InTransition());

    // Removed, not deleted: Designer keeps the page for undo.
    EXPECT_TRUE(pages->canRemove(1));
    pages->remove(1);
    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(stack->indexOf(second), -1);
    // The test frees the page itself, which relies on remove having released it without deleting
    // it.
    delete second;
}

} // namespace
} // namespace trelvix
