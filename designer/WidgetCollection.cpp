/*
 * Creates the two widget interfaces once, in the constructor, so that every customWidgets() call
 * hands out the same pointers.
 */
#include "WidgetCollection.h"

#include "StackWidgetInterface.h"
#include "TrelvixWidgetInterface.h"

namespace trelvix {

WidgetCollection::WidgetCollection(QObject* parent) : QObject(parent)
{
    FWidgets.append(new TrelvixWidgetInterface(this));
    FWidgets.append(new StackWidgetInterface(this));
}

QList<QDesignerCustomWidgetInterface*> WidgetCollection::customWidgets() const
{
    return FWidgets;
}

} // namespace trelvix
