#pragma once
// The six-card banned-hero board of the Duskhollow queue. Its cards and animation join with the
// hero pick screens' own work; starting shows it.
#include <QWidget>

// GUI thread.
class CWidgetBannedHeroBoard : public QWidget
{
    Q_OBJECT
public:
    explicit CWidgetBannedHeroBoard(QWidget* parent = nullptr);

    void start();
    int starts() const { return starts_; }

private:
    int starts_ = 0;
};
