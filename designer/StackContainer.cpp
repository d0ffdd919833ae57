/*
 * Lets Designer handle the pages of a stack by passing each call straight to the stack, which
 * holds all the state. The factory makes one such adapter for an object that is a TTrelvixStack,
 * and returns null for other objects or interfaces.
 */
#include "StackContainer.h"

#include <trelvix/Trelvix.h>

namespace trelvix {

StackContainer::StackContainer(TTrelvixStack* stack, QObject* parent) : QObject(parent), FStack(stack) {}

int StackContainer::count() const
{
    return FStack->count();
}

QWidget* StackContainer::widget(int index) const
{
    return FStack->widget(index);
}

int StackContainer::currentIndex() const
{
    return FStack->currentIndex();
}

void StackContainer::setCurrentIndex(int index)
{
    FStack->setCurrentIndex(index);
}

bool StackContainer::canAddWidget() const
{
    return true;
}

void StackContainer::addWidget(QWidget* widget)
{
    FStack->addWidget(widget);
}

void StackContainer::insertWidget(int index, QWidget* widget)
{
    FStack->insertWidget(index, widget);
}

bool StackContainer::canRemove(int) const
{
    return true;
}

void StackContainer::remove(int index)
{
    // The extension works with an index but the stack removes by pointer, so the page is looked up
    // first.
    FStack->removeWidget(FStack->widget(index));
}

StackContainerFactory::StackContainerFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* StackContainerFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerContainerExtension))
        return nullptr;
    // The cast depends on the object's real class, so other containers on the form get no adapter
    // from here.
    if (auto* stack = qobject_cast<TTrelvixStack*>(object))
        return new StackContainer(stack, parent);
    return nullptr;
}

} // namespace trelvix
