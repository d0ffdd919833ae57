#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace trelvix {

// A group box of radio buttons laid out in columns, one of which is the chosen item.
// Items fill the first column, then the next. Choosing an item, by a click or by setting
// ItemIndex, raises Clicked.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    QStringList Items() const { return FItems; }
    void SetItems(const QStringList& items);
    // -1 when no item is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QAbstractButton* Button(int index) const { return FButtons.button(index); }

signals:
    void Clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    QButtonGroup FButtons;
    QStringList FItems;
    int FColumns = 1;
};

} // namespace trelvix
