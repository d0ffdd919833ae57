#pragma once
#include <QAction>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

namespace trelvix {

class TTrelvix;

// "Choose Color..." in the control's context menu on a Designer form: picks the Color property
// with a colour dialog. The property stays an int (0x00RRGGBB, or a system colour with the top
// byte 0xFF), so forms store it as before; the property editor shows the number.
class ColorTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    ColorTaskMenu(TTrelvix* control, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    void ChooseColor();

    TTrelvix* FControl;
    QAction* FChooseColor;
};

// Gives Designer the task menu of each TTrelvix on a form.
class ColorTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit ColorTaskMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace trelvix
