/*
 * Describes the animation control to Designer and creates it for forms. As long as initialize has
 * not been called, FCore is null and the controls made are ordinary playing ones; afterwards they
 * are in the designing state. Initializing also registers the colour menu and makes the controls
 * on each form repaint when that form is edited.
 */
#include "TrelvixWidgetInterface.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QExtensionManager>

#include <trelvix/Trelvix.h>

#include "ColorTaskMenu.h"

namespace trelvix {

TrelvixWidgetInterface::TrelvixWidgetInterface(QObject* parent) : QObject(parent) {}

QString TrelvixWidgetInterface::name() const
{
    // Forms look the plugin up by this name, so it has to equal the widget class in domXml.
    return QStringLiteral("trelvix::TTrelvix");
}

QString TrelvixWidgetInterface::group() const
{
    return QStringLiteral("Trelvix");
}

QString TrelvixWidgetInterface::toolTip() const
{
    return QStringLiteral("Plays an animated picture effect");
}

QString TrelvixWidgetInterface::whatsThis() const
{
    return QStringLiteral("Reveals or takes away a picture frame by frame through one of 19 "
                          "effects, paced by a timer or a thread; raises Done at the end.");
}

QString TrelvixWidgetInterface::includeFile() const
{
    return QStringLiteral("trelvix/Trelvix.h");
}

QIcon TrelvixWidgetInterface::icon() const
{
    return QIcon(QStringLiteral(":/trelvix/designer/trelvix.png"));
}

bool TrelvixWidgetInterface::isContainer() const
{
    // The control takes no child widgets on a form.
    return false;
}

// A new control on a form: the control's own size, named after its class.
QString TrelvixWidgetInterface::domXml() const
{
    return QStringLiteral(R"(<ui language="c++" displayname="TTrelvix">
 <widget class="trelvix::TTrelvix" name="Trelvix">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>65</width>
    <height>65</height>
   </rect>
  </property>
 </widget>
</ui>
)");
}

QWidget* TrelvixWidgetInterface::createWidget(QWidget* parent)
{
    auto* control = new TTrelvix(parent);
    // Decided when the control is created, so initialize must come before the first control meant
    // for a form.
    control->SetDesigning(FCore != nullptr);
    return control;
}

bool TrelvixWidgetInterface::isInitialized() const
{
    return FCore != nullptr;
}

void TrelvixWidgetInterface::initialize(QDesignerFormEditorInterface* core)
{
    // Guards against a second call, which would register another factory and double the repaint
    // connections below.
    if (FCore || !core)
        return;
    FCore = core;
    if (QExtensionManager* extensions = core->extensionManager())
        extensions->registerExtensions(new ColorTaskMenuFactory(extensions), Q_TYPEID(QDesignerTaskMenuExtension));
    // The control's setters do not repaint it; on a form, any edit does.
    if (QDesignerFormWindowManagerInterface* forms = core->formWindowManager()) {
        // Forms are caught as they are added, so one connection here covers every form opened
        // afterwards.
        connect(forms, &QDesignerFormWindowManagerInterface::formWindowAdded, this,
                [](QDesignerFormWindowInterface* form) {
                    // The form is both sender and context, so the connection goes away with it.
                    // The controls are searched for at each change, which includes those added
                    // since the form was opened.
                    connect(form, &QDesignerFormWindowInterface::changed, form, [form] {
                        for (TTrelvix* control : form->findChildren<TTrelvix*>())
                            control->update();
                    });
                });
    }
}

} // namespace trelvix
