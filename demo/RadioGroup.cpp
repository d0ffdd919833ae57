/*
 * Keeps a set of radio buttons in step with a list of strings and lays them out in columns inside
 * the box. Each button's id in the button group is its item index, which lets the group itself
 * hold the chosen item. Changes to the items, the columns or the size all end in Arrange.
 */
#include "demo/RadioGroup.h"

#include <QRadioButton>

namespace trelvix {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent)
{
    FButtons.setExclusive(true);
    // A change of choice toggles two buttons, the old one off and the new one on; reacting to the
    // second alone raises Clicked once.
    connect(&FButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Clicked();
    });
}

void TRadioGroup::SetColumns(int columns)
{
    FColumns = std::max(1, columns);
    Arrange();
}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (QAbstractButton* button : FButtons.buttons()) {
        FButtons.removeButton(button);
        delete button;
    }
    FItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FButtons.addButton(button, i);
        button->show();
    }
    Arrange();
}

int TRadioGroup::ItemIndex() const
{
    return FButtons.checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index without a button is ignored, and choosing the current item again raises nothing.
    if (QAbstractButton* button = FButtons.button(index))
        button->setChecked(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    Arrange();
}

// Columns share the width; rows share the height below the caption.
void TRadioGroup::Arrange()
{
    const int count = static_cast<int>(FItems.size());
    if (count == 0)
        return;
    // Rounded up: 19 items in 2 columns give 10 rows, and item 12 lands in column 1, row 2.
    const int rows = (count + FColumns - 1) / FColumns;
    const int top = fontMetrics().height() + 2;
    const int rowHeight = std::max(1, (height() - top - 4) / rows);
    const int columnWidth = std::max(1, (width() - 16) / FColumns);
    for (int i = 0; i < count; ++i) {
        QAbstractButton* button = FButtons.button(i);
        const int column = i / rows, row = i % rows;
        button->setGeometry(8 + column * columnWidth, top + row * rowHeight, columnWidth - 4,
                            std::min(rowHeight, fontMetrics().height() + 6));
    }
}

} // namespace trelvix
