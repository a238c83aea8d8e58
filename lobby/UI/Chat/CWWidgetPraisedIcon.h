#pragma once
// The praise badge of a player: a thumb and the number of praises received.
#include <QLabel>

// GUI thread.
class CWWidgetPraisedIcon : public QLabel
{
    Q_OBJECT
public:
    explicit CWWidgetPraisedIcon(QWidget* parent = nullptr);

    void setPraiseCount(int count);
    int praiseCount() const { return count_; }

private:
    int count_ = 0;
};
