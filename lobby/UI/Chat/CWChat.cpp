#include "UI/Chat/CWChat.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

CWChat::CWChat(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwChatUser");
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("friendPages");
    QWidget* friends = new QWidget(pages_);
    friends->setObjectName("friendPage");
    QWidget* groups = new QWidget(pages_);
    groups->setObjectName("groupPage");
    pages_->addWidget(friends);
    pages_->addWidget(groups);
    searchList_ = new QListWidget(this);
    searchList_->setObjectName("searchList");
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(searchList_);
    layout->addWidget(pages_, 1);
}

void CWChat::showSearchResult(const QString& text, bool found)
{
    QListWidgetItem* item = new QListWidgetItem(text, searchList_);
    item->setData(Qt::UserRole, found);
}

int CWChat::currentPage() const
{
    return pages_->currentIndex();
}

void CWChat::showFriendPage()
{
    pages_->setCurrentIndex(0);
}

void CWChat::showGroupPage()
{
    pages_->setCurrentIndex(1);
}
