/*
 * Turns chat-side clicks into calls on the chat window adapter and requests on the message bus.
 * Three open flags decide which way a toggle goes, and they change along with the adapter call, so
 * the next click does the opposite. Changes to the private-chat pop-up are also reported to the
 * logic core, while the side panel stays a matter of the screen. Typed messages pass through
 * filterTypedText, which the hero-pick chat uses as well.
 */
#include "Controllers/ChatWindowModelController.h"

#include "Msg/Chat.h"
#include "Msg/TeamFinder.h"
#include "UILogic.h"
#include "Utils/TextConv.h"
#include "Controllers/IChatAdapter.h"
#include "Controllers/IMainWindowAdapter.h"
#include "config/TextFilter.h"

#include <vector>

// Supplies the last three arguments of a bus call: file, line and qualified name. The name is
// joined by the preprocessor, so op has to be a string literal.
#define HERE(op) std::string(__FILE__), __LINE__, std::string("ChatWindowModelController::" op)

std::string filterTypedText(const std::string& utf8)
{
    // The wide form holds one code point per element, so the filter masks whole characters and
    // a character cut at the end of the text is already gone.
    std::wstring wide = utf8ToWide(utf8);
    config::TextFilter& filter = *SingletonT<config::TextFilter>::getInstance();
    // The filter masks the wide string in place, which is why a local copy is made.
    filter.filterText(wide);
    return wideToUtf8(wide);
}

void ChatWindowModelController::messageButtonClicked()
{
    IChatAdapter& chat = *owner_.chatWindow();
    if (chatPopupOpen_) {
        chat.hideChatPopup();
        chatPopupOpen_ = false;
    } else {
        chat.showChatPopup();
        chatPopupOpen_ = true;
    }
    // Sent after the flip, so the logic core receives the new state: true when the click opened
    // the pop-up.
    Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke(chatPopupOpen_, HERE("messageButtonClicked"));
}

void ChatWindowModelController::friendlistButtonClicked()
{
    IChatAdapter& chat = *owner_.chatWindow();
    if (friendListOpen_) {
        chat.hideFriendList();
        friendListOpen_ = false;
    } else {
        chat.showFriendList();
        friendListOpen_ = true;
        // The friend list and the notification page share the side panel.
        notificationPageOpen_ = false;
    }
}

void ChatWindowModelController::notificationButtonClicked()
{
    IChatAdapter& chat = *owner_.chatWindow();
    if (notificationPageOpen_) {
        chat.hideNotificationList();
        notificationPageOpen_ = false;
    } else {
        // The list is hidden whatever its flag says, because the page takes over the same panel.
        chat.hideFriendList();
        friendListOpen_ = false;
        chat.showNotificationList();
        notificationPageOpen_ = true;
        owner_.mainWindow()->hideNotificationDialogs();
    }
}

// Closes without looking at the flag; clearing it makes the next friendlistButtonClicked show the
// list again.
void ChatWindowModelController::minimizeFriendListBtnClicked()
{
    owner_.chatWindow()->hideFriendList();
    friendListOpen_ = false;
}

void ChatWindowModelController::minimizeNotificationBtnClicked()
{
    owner_.chatWindow()->hideNotificationList();
    notificationPageOpen_ = false;
}

// Always ends with the pop-up open, even when it was open before, where messageButtonClicked would
// close it.
void ChatWindowModelController::buddyDoubleClicked(std::string buddyName)
{
    IChatAdapter& chat = *owner_.chatWindow();
    chat.openBuddyChat(buddyName);
    chat.showChatPopup();
    chatPopupOpen_ = true;
    Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke(true, HERE("buddyDoubleClicked"));
}

void ChatWindowModelController::popupCloseBtnClicked()
{
    owner_.chatWindow()->hideChatPopup();
    chatPopupOpen_ = false;
    Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke(false, HERE("popupCloseBtnClicked"));
}

void ChatWindowModelController::popupChatTabChanged(std::string buddyName)
{
    Msg::Chat::CoreBuddy_ChatChange_Invoke(buddyName, HERE("popupChatTabChanged"));
}

void ChatWindowModelController::popupMessageSendClicked(std::string buddyName, std::string text)
{
    // Only the message is masked; the buddy name addresses the receiver and has to arrive
    // unchanged.
    Msg::Chat::CoreBuddy_MsgSend_Invoke(buddyName, filterTypedText(text), HERE("popupMessageSendClicked"));
}

void ChatWindowModelController::searchUserFrmNet(std::string text)
{
    Msg::Chat::ChatUserInfo_Get_Invoke(text, HERE("searchUserFrmNet"));
}

void ChatWindowModelController::onFriendDeleteTriggered(std::string nickname)
{
    Msg::Chat::ChatBuddy_Remove_Invoke(nickname, HERE("onFriendDeleteTriggered"));
}

void ChatWindowModelController::onInviteFriendToGame(std::string nickname)
{
    // The invite request takes a list of names, so a single friend goes out as a list of one.
    Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke(std::vector<std::string>{nickname}, HERE("onInviteFriendToGame"));
}

// Sources compile in batches: the macro ends with this file.
#undef HERE
