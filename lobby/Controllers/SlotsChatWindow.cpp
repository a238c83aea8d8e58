/*
 * Passes what the user does in the chat window to the logic singleton. Each slot looks the
 * singleton up through ui() and makes one controller call that finishes before the slot returns;
 * the class itself keeps no state. All calls go to the chat controller except the add-friend one,
 * which belongs to the match controller.
 */
#include "Controllers/SlotsChatWindow.h"

#include "UILogic.h"

namespace {
// Looked up on each call and dereferenced unchecked, so getInstance() must yield an object by the
// time a slot fires.
UILogic& ui()
{
    return *SingletonT<UILogic>::getInstance();
}
} // namespace

void SlotsChatWindow::messageButtonClicked() { ui().chatController_.messageButtonClicked(); }
void SlotsChatWindow::friendlistButtonClicked() { ui().chatController_.friendlistButtonClicked(); }
void SlotsChatWindow::notificationButtonClicked() { ui().chatController_.notificationButtonClicked(); }
void SlotsChatWindow::minimizeFriendListBtnClicked() { ui().chatController_.minimizeFriendListBtnClicked(); }
void SlotsChatWindow::minimizeNotificationBtnClicked() { ui().chatController_.minimizeNotificationBtnClicked(); }
void SlotsChatWindow::buddyClicked() { ui().chatController_.buddyClicked(); }
void SlotsChatWindow::buddyDoubleClicked(QString buddyName)
{
    ui().chatController_.buddyDoubleClicked(buddyName.toStdString());
}
void SlotsChatWindow::buddyTabSelected() { ui().chatController_.buddyTabSelected(); }
void SlotsChatWindow::groupTabSelected() { ui().chatController_.groupTabSelected(); }

void SlotsChatWindow::searchUserFrmNet(const QString& text)
{
    // Tested before the conversion, so clearing the search box sends no request.
    if (text.isEmpty())
        return;
    ui().chatController_.searchUserFrmNet(text.toStdString());
}

void SlotsChatWindow::popupCloseBtnClicked() { ui().chatController_.popupCloseBtnClicked(); }

void SlotsChatWindow::popupMessageSendClicked(QString buddyName, QString sendMsg)
{
    // Both converted strings are temporaries that die when this call ends.
    ui().chatController_.popupMessageSendClicked(buddyName.toStdString(), sendMsg.toStdString());
}

void SlotsChatWindow::popupChatTabChanged(QString buddyName)
{
    ui().chatController_.popupChatTabChanged(buddyName.toStdString());
}

void SlotsChatWindow::onFriendDeleteTriggered(QString nickname)
{
    ui().chatController_.onFriendDeleteTriggered(nickname.toStdString());
}

void SlotsChatWindow::onAddBuddyAsFriend(QString nickname)
{
    // Friend requests go through the match controller.
    ui().matchController_.on_AddPlayerAsFriend(nickname.toStdString());
}

void SlotsChatWindow::onInviteFriendToGame(QString nickname)
{
    ui().chatController_.onInviteFriendToGame(nickname.toStdString());
}
