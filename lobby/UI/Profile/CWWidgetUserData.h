#pragma once
// A player's data page as a layer of the lobby: view mode 1 the player's own data, 2 another
// player's. Its pages join with the profile's own work.
#include "View/ViewLayer.h"

// GUI thread.
class CWWidgetUserData : public ViewLayer
{
    Q_OBJECT
public:
    explicit CWWidgetUserData(QWidget* parent = nullptr);

    // Set once, right after construction.
    void setViewMode(int mode) { viewMode_ = mode; }
    int viewMode() const { return viewMode_; }
    void closeLayer() override;

signals:
    void showUserInfoSignal(bool show);

private:
    int viewMode_ = 0;
};
