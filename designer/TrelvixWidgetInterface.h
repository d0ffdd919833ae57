#pragma once
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace trelvix {

// Describes TTrelvix to Qt Designer and to QUiLoader: its class and header, its place in the
// widget box, and the control itself. Designer initializes the description with its form
// editor before it creates controls; those are in the designing state, so that an empty one
// shows its dashed outline. A form loaded at run time gets a control that plays.
class TrelvixWidgetInterface : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TrelvixWidgetInterface(QObject* parent = nullptr);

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
