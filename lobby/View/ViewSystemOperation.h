#pragma once
// Layer 13, always present over the lobby: the window buttons, the chat buttons at the bottom left
// and the dimming masks. Its widgets join with the system operation layer's own work.
#include "View/ViewLayer.h"

// GUI thread.
class ViewSystemOperation : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewSystemOperation(QWidget* parent = nullptr);

    void onLobbyStateChanged(int state) override;
    void setBottomMaskVisible(bool visible);
    void showLeftBottom();
    bool bottomMaskVisible() const { return bottomMaskVisible_; }
    bool leftBottomShown() const { return leftBottomShown_; }

private:
    bool bottomMaskVisible_ = false;
    bool leftBottomShown_ = false;
};
