#pragma once
// A player's battle statistics as a layer of the lobby: mode 1 the player's own, 2 another
// player's. Its pages join with the match statistics' own work.
#include "View/ViewLayer.h"

// GUI thread.
class CWWidgetBattleInUserData : public ViewLayer
{
    Q_OBJECT
public:
    explicit CWWidgetBattleInUserData(QWidget* parent = nullptr);

    // Set once, right after construction.
    void setMode(int mode) { mode_ = mode; }
    int mode() const { return mode_; }

signals:
    void showStatInUserInfoSignal(bool show);

private:
    int mode_ = 0;
};
