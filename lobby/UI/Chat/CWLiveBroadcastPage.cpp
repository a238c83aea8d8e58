/*
 * Lists streamers in two groups and keeps them fresh through a request cycle. showPage asks the
 * chat service for the list if a refresh is pending; the ready notification makes refreshList
 * rebuild both groups and start the timer; the timeout marks a refresh as pending and asks again.
 * On a hidden page that flag stays set until the next showPage.
 */
#include "UI/Chat/CWLiveBroadcastPage.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "UI/Chat/ChatLinks.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UiMsg.h"

#include <QTimer>
#include <QTreeWidget>

namespace {

const int32_t kSecondGroupFrom = 65536;
const int kRefreshMs = 60000;
// Offline streamers sort below every online one.
const int32_t kOfflineDrop = 2000000;

// The threshold itself belongs to the second group: 65535 gives index 0, 65536 gives index 1.
int groupOf(const Data::UserBasicInfo& record)
{
    return chatuser::liveValue(record) < kSecondGroupFrom ? 0 : 1;
}

} // namespace

CWLiveBroadcastPage::CWLiveBroadcastPage(QWidget* parent)
    : QWidget(parent)
{
    timer_ = new QTimer(this);
    setObjectName("CWLiveBroadcastPage");
    resize(381, 551);
    setWindowTitle(tr("CWLiveBroadcastPage"));
    memberList_ = new CWChatUserList(this);
    memberList_->setObjectName("memberList");
    memberList_->setGeometry(0, 0, 381, 551);
    keepOwnOrder(memberList_);
    listReady_ = UiMsg::LiveBroadcastList_Ready_Notify.connect([this] { refreshList(); });
    connect(timer_, SIGNAL(timeout()), this, SLOT(onTimeOut()));
}

void CWLiveBroadcastPage::showPage()
{
    // Shown first, because requestIfNeeded does nothing while the page is invisible.
    show();
    requestIfNeeded();
}

void CWLiveBroadcastPage::requestIfNeeded()
{
    if (!isVisible() || !refreshPending_)
        return;
    if (const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat))
        chat->requestLiveBroadcastList();
    refreshPending_ = false;
}

void CWLiveBroadcastPage::onTimeOut()
{
    refreshPending_ = true;
    requestIfNeeded();
    timer_->stop();
}

void CWLiveBroadcastPage::refreshList()
{
    memberList_->clear();
    memberList_->addGroup(QString())->setExpanded(true);
    memberList_->addGroup(QString())->setExpanded(true);
    online_[0] = online_[1] = total_[0] = total_[1] = 0;
    if (const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat)) {
        for (const boost::shared_ptr<Data::UserBasicInfo>& record : chat->liveBroadcasters_) {
            if (!record)
                continue;
            // Offline streamers count in the total but get no row: a group of three with one
            // offline reads [2/3] above two rows.
            ++total_[groupOf(*record)];
            if (record->status != 0)
                addMember(*record);
        }
    }
    for (int group = 0; group < 2; ++group) {
        writeTitle(group);
        // Sorted once after filling, on the number addMember puts in column 1, so the highest live
        // value comes first.
        memberList_->groupAt(group)->sortChildren(1, Qt::DescendingOrder);
    }
    timer_->start(kRefreshMs);
}

void CWLiveBroadcastPage::writeTitle(int group)
{
    static const char* const names[] = {"  美女主播", "  大神主播"};
    memberList_->groupAt(group)->setText(
        0, QString::fromUtf8(names[group]) + QString("[%1/%2]").arg(online_[group]).arg(total_[group]));
}

// The record's group must already exist. The total and the title are left to the caller; only the
// online counter changes here.
void CWLiveBroadcastPage::addMember(const Data::UserBasicInfo& record)
{
    CWChatUserListItem* row = new CWChatUserListItem(memberList_->tree());
    chatlinks::connectRow(row, true);
    row->interactionLocked = true;
    row->setUserInfo(record);
    const int group = groupOf(record);
    QTreeWidgetItem* item = memberList_->addItem(row, QString::fromUtf8(record.name.c_str()), memberList_->groupAt(group));
    if (record.status != 0)
        ++online_[group];
    // In 64 bits: a live value near the bottom of its range must not wrap when dropped.
    const qlonglong value = qlonglong(chatuser::liveValue(record)) - (record.status == 0 ? kOfflineDrop : 0);
    // Stored as a number, so that 9000 sorts below 10000; compared as text the two would swap.
    item->setData(1, Qt::DisplayRole, value);
}
