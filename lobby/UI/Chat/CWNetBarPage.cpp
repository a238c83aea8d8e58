/*
 * Shows the player's internet cafe in a strip above a one-group list of the players there. Service
 * notifications drive it: cafe data updates the strip, a full member list rebuilds the rows, and
 * single online, offline and changed events add, remove or refresh rows. Group 0 of the list holds
 * the rows, and setMemberCount keeps the counter and the group's title in step. Rows are matched
 * by nickname, so adding, removing and updating must turn the name into text in the same way.
 */
#include "UI/Chat/CWNetBarPage.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include "Controllers/SlotsChatWindow.h"
#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Chat/ChatLinks.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UiMsg.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The length is passed along, so the conversion covers the whole string and does not stop at a
// zero byte. Row keys and look-ups both go through here, which keeps them comparable.
QString netBarPageUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

CWNetBarPage::CWNetBarPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetNetBarPage");
    resize(419, 630);
    setWindowTitle(tr("Form"));
    chatList_ = new CWChatUserList(this);
    chatList_->setObjectName("chatList");
    chatList_->setGeometry(0, 38, 344, 501);
    keepOwnOrder(chatList_);
    netBarBG_ = new QWidget(this);
    netBarBG_->setObjectName("netBarBG");
    netBarBG_->setGeometry(0, 0, 349, 33);
    netBarBG_->setCursor(Qt::ArrowCursor);
    netBarBG_->setStyleSheet("#netBarBG {background-color: rgba(255,255,255,28);}");
    netBarName_ = labelFormat(new QLabel(netBarBG_));
    netBarName_->setObjectName("netBarName");
    netBarName_->setGeometry(110, 7, 181, 20);
    QFont font("Microsoft Yahei");
    font.setWeight(50);
    netBarName_->setFont(font);
    netBarName_->setStyleSheet("color: #b0b6c4;\nfont: 14px \"Microsoft Yahei\";");
    netBarIcon2_ = new QWidget(netBarBG_);
    netBarIcon2_->setObjectName("netBarIcon2");
    netBarIcon2_->setGeometry(32, 7, 75, 20);
    netBarIcon2_->setAutoFillBackground(false);
    // Level 1 is only the starting look; updateNetBarInfo sets the real badge.
    netBarIcon2_->setStyleSheet(badgeStyle(1));
    btnDetail_ = new QPushButton(netBarBG_);
    btnDetail_->setObjectName("btnDetail");
    btnDetail_->setGeometry(315, 9, 13, 13);
    btnDetail_->setCursor(Qt::PointingHandCursor);
    btnDetail_->setStyleSheet("QPushButton {border-image: url(:/newLauncher/chat/more_idel.png);}\n"
                              "QPushButton:hover {border-image: url(:/newLauncher/chat/more_hover.png);}");

    // The callbacks capture this page, so the connections are kept as scoped ones: destroying the
    // vector with the page disconnects them, and no later notification can reach a dead object.
    bus_.emplace_back(UiMsg::NetBarInfo_Ready_Notify.connect([this] { updateNetBarInfo(); }));
    bus_.emplace_back(UiMsg::NetBarMemberList_Ready_Notify.connect([this] { rebuildMembers(); }));
    bus_.emplace_back(UiMsg::NetBarMember_Offline_Notify.connect(
        [this](uint32_t id, const std::string& name) { onMemberOffline(id, name); }));
    bus_.emplace_back(UiMsg::NetBarMember_Online_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo> record) { onMemberOnline(record); }));
    bus_.emplace_back(UiMsg::NetBarMember_Changed_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo> record) { onMemberUpdated(record); }));
    connect(btnDetail_, SIGNAL(clicked()), this, SLOT(onClickDetail()));
    chatList_->resizeTree(344, 501);
    // Creates group 0 with its title, so a member who comes online before the first full list has
    // a group to go into.
    setMemberCount(0);
}

QString CWNetBarPage::badgeStyle(int level)
{
    const char* image = level == 1 ? "jp" : level == 2 ? "yp" : "tp";
    return QString("background-image:url(:/newLauncher/chat/%1.png);background-repeat: no-repeat;").arg(image);
}

// Without the service or a positive cafe id the whole strip is hidden. The detail button is a
// child of the strip and disappears with it, so the id left from an earlier cafe cannot be
// clicked.
void CWNetBarPage::updateNetBarInfo()
{
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (info && info->netBarId_ > 0) {
        netBarBG_->show();
        netCafeId_ = info->netBarId_;
        netBarName_->setText(netBarPageUtf8(info->netBarName_));
        netBarIcon2_->setStyleSheet(badgeStyle(info->netBarLevel_));
    } else {
        netBarBG_->hide();
    }
}

// Creates group 0 if the list has none, then rewrites the title from the counter and listFull_. A
// caller that changes listFull_ must do so before this call, or the title shows the old state.
void CWNetBarPage::setMemberCount(int count)
{
    memberCount_ = count;
    QTreeWidgetItem* group = chatList_->groupAt(0);
    if (!group) {
        group = chatList_->addGroup(tr("netCafeTitle"));
        group->setExpanded(true);
    }
    QString title = "  " + tr("netCafeTitle") + QString(": [%1]").arg(memberCount_);
    // Members beyond the cap are not listed: the page says so rather than drop a listed one.
    if (listFull_)
        title += "  " + UITranslation::getInstance()->netBarListFullText;
    group->setText(0, title);
}


void CWNetBarPage::addMember(boost::shared_ptr<Data::UserBasicInfo> record)
{
    if (!record)
        return;
    CWChatUserListItem* row = new CWChatUserListItem(chatList_->tree());
    row->setUserInfo(*record);
    chatList_->addItem(row, netBarPageUtf8(record->name), chatList_->groupAt(0));
    chatlinks::connectRow(row, true);
    if (SlotsChatWindow* adapter = chatlinks::chatSlots())
        connect(row, SIGNAL(deleteFriend(QString)), adapter, SLOT(onFriendDeleteTriggered(QString)));
    // Goes through the setter so that the title follows each added row: with 4 members listed, the
    // next one makes it [5].
    setMemberCount(memberCount_ + 1);
}

// The order matters: the old rows go first, then listFull_ is updated, then setMemberCount(0)
// provides the group and its title, and only then are members added to that group. Without the
// chat service the list ends up empty with a count of 0.
void CWNetBarPage::rebuildMembers()
{
    memberCount_ = 0;
    chatList_->clear();
    const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat);
    listFull_ = chat && chat->netBarFull_;
    setMemberCount(0);
    if (!chat)
        return;
    // A copy: a row's slot could reach the service while the rows are built.
    const UISvcChat::UserList members = chat->netBarMembers_;
    for (const boost::shared_ptr<Data::UserBasicInfo>& record : members)
        addMember(record);
}

void CWNetBarPage::onMemberOnline(boost::shared_ptr<Data::UserBasicInfo> record)
{
    addMember(record);
}

// The account id is unused; rows are found by nickname. The number removed is the difference in
// the group's child count: 5 before and 4 after lowers the counter by 1, while 5 and 5 leaves the
// title alone.
void CWNetBarPage::onMemberOffline(unsigned long, const std::string& nickname)
{
    QTreeWidgetItem* group = chatList_->groupAt(0);
    const int before = group ? group->childCount() : 0;
    chatList_->removeItems(netBarPageUtf8(nickname), group);
    const int removed = before - (group ? group->childCount() : 0);
    // The server also reports players that were never listed here: only rows taken out count.
    if (removed > 0)
        setMemberCount(std::max(0, memberCount_ - removed));
}

// Refreshes the existing row in place, so neither the counter nor the title changes. A player with
// no row under that name is skipped, not added.
void CWNetBarPage::onMemberUpdated(boost::shared_ptr<Data::UserBasicInfo> record)
{
    if (!record)
        return;
    if (auto* row = qobject_cast<CWChatUserListItem*>(
            chatList_->findItemWidget(netBarPageUtf8(record->name), chatList_->groupAt(0))))
        row->setUserInfo(*record);
}

void CWNetBarPage::onClickDetail()
{
    // The id stays 0 until updateNetBarInfo has seen a cafe, so there is no page to open before
    // that. Further down, a lacking personal-info service only leaves the user id empty; the page
    // is still requested.
    if (netCafeId_ == 0)
        return;
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    UISignals::instance()->showNetBarInfoPage(netCafeId_, info ? info->getSelfId() : std::string());
    if (SlotsChatWindow* adapter = chatlinks::chatSlots())
        adapter->minimizeFriendListBtnClicked();
}
