#include "WidgetCollection.h"

#include "TrelvixWidgetInterface.h"

namespace trelvix {

WidgetCollection::WidgetCollection(QObject* parent) : QObject(parent)
{
    FWidgets.append(new TrelvixWidgetInterface(this));
}

QList<QDesignerCustomWidgetInterface*> WidgetCollection::customWidgets() const
{
    return FWidgets;
}

} // namespace trelvix
