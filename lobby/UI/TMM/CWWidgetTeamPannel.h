#pragma once
// The group page's column of five member rows, one per seat of the group.
#include <QWidget>

class CWWidgetPlayerProfile;

// GUI thread.
class CWWidgetTeamPannel : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetTeamPannel(QWidget* parent = nullptr);

    void setBaseSeat(int seat) { baseSeat_ = seat; }
    void setLayoutValue(int layout) { layout_ = layout; }
    // Every row from the team-finder state: row i shows seat base + i.
    void fill();
    void clear();
    CWWidgetPlayerProfile* row(int i) const { return rows_[i]; }

signals:
    void kicked(int index);

public slots:
    void onKick(int index);

private:
    int baseSeat_ = 0;
    int layout_ = 0;
    QWidget* widget_ = nullptr;
    CWWidgetPlayerProfile* rows_[5] = {};
};
