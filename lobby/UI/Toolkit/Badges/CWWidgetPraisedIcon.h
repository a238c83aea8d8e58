#pragma once
// The praise (likes) badge of a player: one of nine pictures by how many praises the player got.
#include <QLabel>

// GUI thread.
class CWWidgetPraisedIcon : public QLabel
{
    Q_OBJECT
public:
    explicit CWWidgetPraisedIcon(QWidget* parent = nullptr);

    // Level 0 hides the badge and leaves its last picture and tip as they were.
    void setPraiseCount(int count);
    // 0 below 100, then one level per doubling from 100 up to 9 from 25600.
    static int praiseLevel(unsigned int count);

    int level() const { return level_; }

private:
    int level_ = 0;
};
