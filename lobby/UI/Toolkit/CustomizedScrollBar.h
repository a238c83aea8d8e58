#pragma once
// A vertical scroll bar with the lobby's look that pages by single steps. GUI thread.
#include <QScrollBar>

class CustomizedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CustomizedScrollBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
