/*
 * Adds a colour choice to the control's Designer menu. The factory makes one menu object for a
 * control when asked for the task menu interface, and its single action opens the dialog and
 * writes the result to the Color property.
 */
#include "ColorTaskMenu.h"

#include <QColorDialog>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include <trelvix/Trelvix.h>

namespace trelvix {

ColorTaskMenu::ColorTaskMenu(TTrelvix* control, QObject* parent)
    : QObject(parent), FControl(control), FChooseColor(new QAction(tr("Choose Color..."), this))
{
    connect(FChooseColor, &QAction::triggered, this, &ColorTaskMenu::ChooseColor);
}

QAction* ColorTaskMenu::preferredEditAction() const
{
    return FChooseColor;
}

QList<QAction*> ColorTaskMenu::taskActions() const
{
    return {FChooseColor};
}

void ColorTaskMenu::ChooseColor()
{
    const std::uint32_t rgb = ColorToRGB(FControl->Color());
    // The dialog starts from the current colour, with a system colour first resolved to RGB;
    // accepting it stores a fixed colour instead.
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(rgb), FControl, tr("Color"));
    // A cancelled dialog returns an invalid colour, and the property stays untouched.
    if (!chosen.isValid())
        return;
    const int value = RGBColor(chosen.red(), chosen.green(), chosen.blue());
    // Through the form's cursor, so that the change can be undone and marks the form changed.
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(FControl))
        form->cursor()->setProperty(QStringLiteral("Color"), value);
    else
        FControl->setProperty("Color", value);
}

ColorTaskMenuFactory::ColorTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* ColorTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    // Null tells the asker that this factory has nothing for the interface or object.
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    if (auto* control = qobject_cast<TTrelvix*>(object))
        return new ColorTaskMenu(control, parent);
    return nullptr;
}

} // namespace trelvix
