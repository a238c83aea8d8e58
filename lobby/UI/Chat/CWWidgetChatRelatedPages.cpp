#include "UI/Chat/CWWidgetChatRelatedPages.h"

#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWWidgetNotificationList.h"

#include <QStackedWidget>
#include <QVBoxLayout>

CWWidgetChatRelatedPages::CWWidgetChatRelatedPages(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwChatPages");
    setGeometry(931, 42, 349, 646);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName("chatStackPages");
    QWidget* users = new QWidget(stack_);
    users->setObjectName("chatUserList");
    chatUser_ = new CWChat(users);
    (new QVBoxLayout(users))->addWidget(chatUser_);
    QWidget* notes = new QWidget(stack_);
    notes->setObjectName("chatNotificationList");
    notifications_ = new CWWidgetNotificationList(notes);
    (new QVBoxLayout(notes))->addWidget(notifications_);
    stack_->addWidget(users);
    stack_->addWidget(notes);
    (new QVBoxLayout(this))->addWidget(stack_);
}

void CWWidgetChatRelatedPages::showFriendList()
{
    stack_->setCurrentIndex(0);
    chatUser_->showFriendPage();
    show();
}
