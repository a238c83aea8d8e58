#pragma once
// The chat side's buttons and actions: toggles the friend list, the private-chat pop-up and the
// notification page through the chat window adapter, and sends chat requests on the bus.
#include <string>

class UILogic;

// GUI thread only; a member of UILogic.
class ChatWindowModelController
{
public:
    explicit ChatWindowModelController(UILogic& owner) : owner_(owner) {}

    void messageButtonClicked();
    void friendlistButtonClicked();
    void notificationButtonClicked();
    void minimizeFriendListBtnClicked();
    void minimizeNotificationBtnClicked();
    void buddyClicked() {}
    void buddyDoubleClicked(std::string buddyName);
    void buddyTabSelected() {}
    void groupTabSelected() {}
    void searchUserFrmNet(std::string text);
    void popupCloseBtnClicked();
    void popupMessageSendClicked(std::string buddyName, std::string text);
    void popupChatTabChanged(std::string buddyName);
    void onFriendDeleteTriggered(std::string nickname);
    void onInviteFriendToGame(std::string nickname);

    // What the controller last asked the adapter to show (not read back from the widgets).
    bool friendListOpen_ = false;
    bool chatPopupOpen_ = false;
    bool notificationPageOpen_ = false;

private:
    UILogic& owner_;
};

// Text typed by the player, as it leaves for the bus: a cut last character is dropped and the
// word filter masks forbidden words, one '*' per character.
std::string filterTypedText(const std::string& utf8);
