#include "TrelvixWidgetInterface.h"

#include <trelvix/Trelvix.h>

namespace trelvix {

TrelvixWidgetInterface::TrelvixWidgetInterface(QObject* parent) : QObject(parent) {}

QString TrelvixWidgetInterface::name() const
{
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
    control->SetDesigning(FCore != nullptr);
    return control;
}

bool TrelvixWidgetInterface::isInitialized() const
{
    return FCore != nullptr;
}

void TrelvixWidgetInterface::initialize(QDesignerFormEditorInterface* core)
{
    FCore = core;
}

} // namespace trelvix
