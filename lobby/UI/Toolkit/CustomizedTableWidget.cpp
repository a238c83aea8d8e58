/*
 * Gives a table a thin dark scroll bar and offers one call that empties it and returns to the
 * first row.
 */
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QScrollBar>

CustomizedTableWidget::CustomizedTableWidget(QWidget* parent) : QTableWidget(parent)
{
    verticalScrollBar()->setStyleSheet(
        "QScrollBar:vertical {margin:0;width: 7px;border: none;background: #24242f;}"
        "QScrollBar::handle:vertical {min-height: 20px; background: #4d4958; }"
        "QScrollBar::add-line:vertical {height: 0; border: none; subcontrol-origin: margin; subcontrol-position: bottom;}"
        "QScrollBar::sub-line:vertical {height: 0; border: none; subcontrol-position: top; subcontrol-origin: margin;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none; }");
}

void CustomizedTableWidget::clearAndScrollTop()
{
    // QTableWidget::clear() keeps the row and column counts, so the scroll range can survive it
    // and the position has to be reset separately.
    clear();
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
