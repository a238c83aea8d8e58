#pragma once
// Layer 13, always present over the lobby: the window buttons (settings, minimise, close), the
// recharge page, the chat, friends and notification buttons with a dot while something is unread,
// and the dim strip over the bottom edge used by the hero introduction.
#include "Controllers/ViewLayer.h"

#include <boost/signals2/connection.hpp>
#include <cstddef>
#include <vector>

class CWAnimatedSpriteSheet;
class CWDialogRecharge;
class CWSimpleButton;
class CWWidgetRightUpperButtons;

// GUI thread.
class ViewSystemOperation : public ViewLayer
{
    Q_OBJECT
public:
    struct Form
    {
        CWWidgetRightUpperButtons* rightupper = nullptr;
        QWidget* disableMaskBottom = nullptr;
        CWDialogRecharge* rechargePage = nullptr; // made on first open
        QWidget* leftBottom = nullptr;
        CWSimpleButton* chat = nullptr;
        CWSimpleButton* buddy = nullptr;
        CWSimpleButton* notify = nullptr;
        CWAnimatedSpriteSheet* ca = nullptr;
        CWAnimatedSpriteSheet* na = nullptr;
        QWidget* mask = nullptr;
    };

    explicit ViewSystemOperation(QWidget* parent = nullptr);
    ~ViewSystemOperation() override;

    void onLobbyStateChanged(int state) override;
    void setBottomMaskVisible(bool visible);
    void showLeftBottom();
    bool bottomMaskVisible() const;
    bool leftBottomShown() const;
    void onUnreadChatCount(int count);
    void onPendingNotificationCount(int count);
    const Form& form() const { return ui_; }

public slots:
    void onRightUppetClicked(size_t index);
    void onShowRechargePage();
    void onCloseRechargePage();
    void onChatClick();
    void onBuddyClick();
    void onNotifyClick();

private:
    Form ui_;
    std::vector<boost::signals2::scoped_connection> connections_;
};
