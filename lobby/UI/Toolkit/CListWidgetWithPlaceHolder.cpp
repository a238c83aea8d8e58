/*
 * Treats the last placeHolders_ rows as placeholders and the rows before them as real, so real
 * rows must be inserted ahead of them.
 */
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"

#include <algorithm>

CListWidgetWithPlaceHolder::CListWidgetWithPlaceHolder(QWidget* parent) : QListWidget(parent) {}

int CListWidgetWithPlaceHolder::realRows() const
{
    return std::max(0, count() - placeHolders_);
}

void CListWidgetWithPlaceHolder::addPlaceHolder(QWidget* widget)
{
    auto* item = new QListWidgetItem();
    item->setSizeHint(widget->size());
    addItem(item);
    setItemWidget(item, widget);
    ++placeHolders_;
}

void CListWidgetWithPlaceHolder::clearItems()
{
    // Runs from the end so that the row numbers still to visit stay valid.
    for (int row = realRows() - 1; row >= 0; --row)
        delete takeItem(row);
}

void CListWidgetWithPlaceHolder::updatePlaceHolders()
{
    const int real = realRows();
    int hidden = 0;
    for (int row = 0; row < real; ++row)
        hidden += isRowHidden(row) ? 1 : 0;
    // With 5 placeholders and 3 visible real rows, k = 0 and 1 are shown and the other three
    // hidden.
    const int visible = real - hidden;
    for (int k = 0; k < placeHolders_ && real + k < count(); ++k)
        setRowHidden(real + k, visible + k >= placeHolders_);
}
