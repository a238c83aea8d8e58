#pragma once
// A table with the lobby's thin vertical scroll bar. GUI thread.
#include <QTableWidget>

class CustomizedTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit CustomizedTableWidget(QWidget* parent = nullptr);

    // Clears items and headers and scrolls back to the top.
    void clearAndScrollTop();
};
