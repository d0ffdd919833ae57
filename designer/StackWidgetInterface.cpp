/*
 * Describes the stack to Designer and creates it, both on a form being edited and on one loaded at
 * run time. The two cases differ by FCore, which is set only when initialize is called. With it,
 * new stacks are put in the designing state and get a decoration, and the container extension is
 * registered; without it, a plain stack is returned.
 */
#include "StackWidgetInterface.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include <trelvix/Trelvix.h>

#include "StackContainer.h"
#include "StackDecoration.h"

namespace trelvix {

StackWidgetInterface::StackWidgetInterface(QObject* parent) : QObject(parent) {}

QString StackWidgetInterface::name() const
{
    // Must match the class in domXml, since forms use this name to find the plugin that creates
    // the widget.
    return QStringLiteral("trelvix::TTrelvixStack");
}

QString StackWidgetInterface::group() const
{
    return QStringLiteral("Trelvix");
}

QString StackWidgetInterface::toolTip() const
{
    return QStringLiteral("Pages that change with a transition");
}

QString StackWidgetInterface::whatsThis() const
{
    return QStringLiteral("A stack of pages like QStackedWidget; a change of page plays one of the 19 "
                          "effects from the old page to the new one.");
}

QString StackWidgetInterface::includeFile() const
{
    return QStringLiteral("trelvix/Trelvix.h");
}

QIcon StackWidgetInterface::icon() const
{
    return QIcon(QStringLiteral(":/trelvix/designer/stack.png"));
}

bool StackWidgetInterface::isContainer() const
{
    // Lets Designer drop widgets inside; the pages themselves are handled through the container
    // extension registered in initialize.
    return true;
}

// A new stack on a form: one page to put widgets on. The custom widget's entry tells forms
// (and the code uic writes) to add pages with addWidget.
QString StackWidgetInterface::domXml() const
{
    // The class is given with its namespace, as name() returns it.
    return QStringLiteral(R"(<ui language="c++" displayname="TTrelvixStack">
 <widget class="trelvix::TTrelvixStack" name="TrelvixStack">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>200</width>
    <height>150</height>
   </rect>
  </property>
  <widget class="QWidget" name="page"/>
 </widget>
 <customwidgets>
  <customwidget>
   <class>trelvix::TTrelvixStack</class>
   <extends>QFrame</extends>
   <addpagemethod>addWidget</addpagemethod>
  </customwidget>
 </customwidgets>
</ui>
)");
}

QWidget* StackWidgetInterface::createWidget(QWidget* parent)
{
    auto* stack = new TTrelvixStack(parent);
    stack->SetDesigning(FCore != nullptr);
    if (FCore) {
        // The property editor shows the page's properties when the page changes.
        connect(stack, &TTrelvixStack::currentChanged, stack, [stack] {
            if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(stack))
                form->emitSelectionChanged();
        });
        // Not kept in a variable: the decoration makes the stack its parent and is deleted with
        // it.
        new StackDecoration(stack);
    }
    return stack;
}

bool StackWidgetInterface::isInitialized() const
{
    return FCore != nullptr;
}

void StackWidgetInterface::initialize(QDesignerFormEditorInterface* core)
{
    // A second call is ignored, so the factory is registered once.
    if (FCore || !core)
        return;
    FCore = core;
    // The manager is the factory's parent and so deletes it.
    if (QExtensionManager* extensions = core->extensionManager())
        extensions->registerExtensions(new StackContainerFactory(extensions), Q_TYPEID(QDesignerContainerExtension));
}

} // namespace trelvix
