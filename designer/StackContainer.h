#pragma once
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QExtensionFactory>

namespace trelvix {

class TTrelvixStack;

// How Qt Designer sees the pages of a TTrelvixStack: it lists them, shows one, and adds,
// inserts and removes pages (from the stack's context menu, with undo). Removing takes a page
// out of the stack without deleting it; Designer keeps it for undo.
class StackContainer : public QObject, public QDesignerContainerExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerContainerExtension)

public:
    StackContainer(TTrelvixStack* stack, QObject* parent);

    int count() const override;
    QWidget* widget(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    bool canAddWidget() const override;
    void addWidget(QWidget* widget) override;
    void insertWidget(int index, QWidget* widget) override;
    bool canRemove(int index) const override;
    void remove(int index) override;

private:
    TTrelvixStack* FStack;
};

// Gives Designer the container extension of each TTrelvixStack on a form.
class StackContainerFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit StackContainerFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace trelvix
