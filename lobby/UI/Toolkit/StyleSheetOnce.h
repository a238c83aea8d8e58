#pragma once
// Setting a style sheet re-polishes the widget and everything under it even when the sheet is the
// one it already has: rows refilled with the same look skip that work.
#include <QString>
#include <QWidget>

inline void setStyleSheetOnce(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
