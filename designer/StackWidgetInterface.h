#pragma once
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace trelvix {

// Describes TTrelvixStack to Qt Designer and to QUiLoader: a container like QStackedWidget,
// whose pages Designer adds, removes and shows through the stack's container extension
// (StackContainer.h). A new stack on a form comes with one page. In Designer pages change
// without transitions; a form loaded at run time gets a stack that plays them.
class StackWidgetInterface : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit StackWidgetInterface(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;

    QWidget* createWidget(QWidget* parent) override;

    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    QDesignerFormEditorInterface* FCore = nullptr;
};

} // namespace trelvix
