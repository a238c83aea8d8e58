/*
 * Runs a two-page stack in which the notification page is built at once and the friends panel on
 * first request. Whoever needs the panel goes through chatUser(), which makes it, links it to the
 * chat slots when there is a host, and replays the backlog into it. Identifier news arrives
 * through a UiMsg signal and is passed on when it concerns the player's own account.
 */
#include "UI/Chat/CWWidgetChatRelatedPages.h"

#include "Controllers/SlotsChatWindow.h"
#include "DataPool/LogicState.h"
#include "Data/ZuIdentifier.h"
#include "UI/Chat/ChatLinks.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWWidgetNotificationList.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UiMsg.h"

#include <QStackedWidget>
#include <QTreeWidget>

CWWidgetChatRelatedPages::CWWidgetChatRelatedPages(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwChatPages");
    resize(349, 646);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName("chatStackPages");
    stack_->setGeometry(0, 0, 349, 646);
    stack_->setStyleSheet("#chatStackPages {background: transparent;}");
    // Each page goes into the stack before its content is made: a filled page moved in would have
    // all its widgets polished again.
    usersPage_ = new QWidget();
    usersPage_->setObjectName("chatUserList");
    stack_->addWidget(usersPage_);
    QWidget* notes = new QWidget();
    notes->setObjectName("chatNotificationList");
    stack_->addWidget(notes);
    notifications_ = new CWWidgetNotificationList(notes);
    notifications_->setObjectName("cwNotification");
    notifications_->setGeometry(4, 0, 349, 646);
    // A stack makes its first added page current, so the notification page has to be chosen
    // explicitly.
    stack_->setCurrentIndex(1);

    if (SlotsChatWindow* adapter = chatlinks::chatSlots())
        connect(notifications_->minimizeButton(), SIGNAL(clicked()), adapter, SLOT(minimizeNotificationBtnClicked()));
    // The scoped connection drops the subscription when this widget is destroyed, so the captured
    // this is not called afterwards.
    identifierReady_ =
        UiMsg::UserIdentifier_Ready_Notify.connect([this](const Data::ZuIdentifier& r) { onUserIdentifier(r); });
}

CWChat* CWWidgetChatRelatedPages::chatUser()
{
    if (chatUser_)
        return chatUser_;
    // Made in its page, already in the stack (see above); shown with the page, as it would have
    // been had it been made with it.
    chatUser_ = new CWChat(usersPage_);
    chatUser_->setObjectName("cwChatUser");
    chatUser_->setGeometry(1, 0, 349, 646);
    if (SlotsChatWindow* adapter = chatlinks::chatSlots())
        connect(chatUser_, SIGNAL(deleteFriendFromUserList(QString)), adapter, SLOT(onFriendDeleteTriggered(QString)));
    // Replayed before show(), so the panel already holds the earlier news when it appears.
    backlog_.replayInto(*chatUser_);
    chatUser_->show();
    return chatUser_;
}

void CWWidgetChatRelatedPages::showFriendList()
{
    CWChat* panel = chatUser();
    show();
    stack_->setCurrentIndex(0);
    panel->friendList()->expandGroup(0);
    panel->refreshGroupHeader();
}

void CWWidgetChatRelatedPages::onUserIdentifier(const Data::ZuIdentifier& record)
{
    // The atomic load takes a counted reference, which keeps this state alive through the
    // comparison even if chatState_ is replaced meanwhile. It may be null.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chatUser_ && chat && record.accountId == chat->getSelfId())
        chatUser_->notifySelfChanged(record.accountId);
}

// Makes the friends panel if need be. The outputs count only when this returns true: with no match
// both stay untouched, and for an item without a widget row is set to null while item is left
// alone.
bool CWWidgetChatRelatedPages::findFriendItem(const QString& nickname, QWidget*& row, QTreeWidgetItem*& item)
{
    QTreeWidget* tree = chatUser()->friendList()->tree();
    const QList<QTreeWidgetItem*> found = tree->findItems(nickname, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        return false;
    row = tree->itemWidget(found.first(), 0);
    if (!row)
        return false;
    item = found.first();
    return true;
}
