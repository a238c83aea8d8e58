/*
 * Runs the chat panel: five stacked pages under a tab strip, a search bar with a drop-down result
 * list, and a minimize button. News arrives through UiMsg signals; the handlers copy records out
 * of the shared ChatStructure and then build or update tree rows. In the friend tree the friends
 * are group 0 and the blocks group 1, and the code finds them by those positions. Friend rows are
 * looked up by nickname, block rows by account id. Requests go out through UISvcChat, and the
 * visible lists change when the answering signal comes.
 */
#include "UI/Chat/CWChat.h"

#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "SingletonT.h"
#include "UI/Chat/ChatLinks.h"
#include "UI/Chat/CWAddBlockPopup.h"
#include "UI/Chat/CWBlockListHeader.h"
#include "UI/Chat/CWChatBlockListItem.h"
#include "UI/Chat/CWChatGroupHeader.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWChatSearch.h"
#include "UI/Chat/CWChatSearchListItem.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Chat/CWLiveBroadcastPage.h"
#include "UI/Chat/CWNetBarPage.h"
#include "UI/Chat/CWWidgetRecomTreeHeader.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "Controllers/SlotsChatWindow.h"
#include "Controllers/UISignals.h"
#include "UiMsg.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Group titles are one of these stems plus a counter. A stem must not contain a bracket or a
// slash, because titleStem cuts at the first one.
const char* const kFriendTitle = "  我的好友";
const char* const kBlockTitle = "  黑名单";
const int kSearchRowHeight = 30;

boost::shared_ptr<Data::ChatStructure> chatState()
{
    // Loaded atomically because the pointer is shared with other code that may replace it. The
    // returned copy keeps the state alive while the caller works; it can be null, so callers check
    // it.
    return boost::atomic_load(&DataPool::LogicState::chatState_);
}

QString chatUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The part of a group title before its "[online/total]" counter.
QString titleStem(const QString& title)
{
    static const QRegularExpression counter("\\[|/|\\]");
    // A title ending in "[3/10]" splits into the stem, 3, 10 and an empty tail, and the first part
    // is kept. A title without a counter comes back whole.
    return title.split(counter).value(0);
}

// A copy: the logic thread may erase the record while the row is built.
std::optional<Data::UserBasicInfo> findUser(const Data::ChatStructure& chat, const std::string& accountId)
{
    Data::UserBasicInfo record;
    if (!chat.copyUser(accountId, record))
        return std::nullopt;
    return record;
}

// Exact match on the text in column 0. The first of two equal names wins, and a null group gives
// null, so callers can pass groupAt's result straight in.
QTreeWidgetItem* childByText(QTreeWidgetItem* group, const QString& text)
{
    for (int i = 0; group && i < group->childCount(); ++i)
        if (group->child(i)->text(0) == text)
            return group->child(i);
    return nullptr;
}

} // namespace

CWChat::CWChat(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: the rest of the constructor works on the widgets it creates.
    buildForm();
    setFixedHeight(646);
    setFixedWidth(349);
    searchList_->hide();
    searchList_->installEventFilter(this);
    search_->lineEdit()->installEventFilter(this);
    search_->pushButton()->installEventFilter(this);
    minimize_->applyPreset(0, 1);
    minimize_->setScales(0.8, 1.0, 0.9, 0.8);
    minimize_->setAlphas(0.5, 1.0, 1.0, 0.3);

    // The recommendation group has to exist before connectSignals runs, since the companion
    // handler fills it.
    recomHeader_ = new CWWidgetRecomTreeHeader(recommendationList_->tree());
    connect(recomHeader_, SIGNAL(refreshCompanionList()), this, SLOT(requestCompanionList()));
    recommendationGroup_ =
        recommendationList_->addGroupWithHeader(recomHeader_, "  " + tr("More Skillful Players"));
    if (recommendationGroup_->treeWidget())
        recommendationGroup_->setExpanded(true);
    connectSignals();
    stack_->setCurrentIndex(0);
}

CWChat::~CWChat() = default;

void CWChat::buildForm()
{
    setObjectName("cwChatUser");
    setWindowTitle("Form");
    resize(421, 741);
    container_ = new QWidget(this);
    container_->setObjectName("container");
    container_->setGeometry(0, 0, 349, 646);
    container_->setStyleSheet(
        "#container {background-image: url(:/newLauncher/chat/background.png);\nbackground-color: transparent;}");
    header_ = new CWChatHeader(container_);
    header_->setObjectName("chatHeader");
    header_->setGeometry(0, 0, 349, 42);
    search_ = new CWChatSearch(container_);
    search_->setObjectName("searchbar");
    search_->setGeometry(0, 42, 349, 28);
    groupHeader_ = new CWChatGroupHeader(container_);
    groupHeader_->setObjectName("groupHeader");
    groupHeader_->setGeometry(0, 75, 349, 35);
    groupHeader_->setStyleSheet(QString());
    stack_ = new QStackedWidget(container_);
    stack_->setObjectName("stackedWidget");
    stack_->setGeometry(0, 107, 344, 539);

    // Adds an empty page to the stack and returns it as the parent for the page's content. The
    // stack numbers pages in the order of these calls.
    const auto page = [this](const char* name) {
        QWidget* p = new QWidget();
        p->setObjectName(name);
        stack_->addWidget(p);
        return p;
    };
    const auto list = [](QWidget* page, const char* name) {
        CWChatUserList* l = new CWChatUserList(page);
        l->setObjectName(name);
        l->setGeometry(0, 0, 344, 539);
        keepOwnOrder(l);
        return l;
    };
    // The creation order fixes the stack indexes: friends 0, groups 1, recommendations 2, net bar
    // 3, live broadcast 4. The show...Page slots use these numbers, so a page moved here would
    // open under the wrong tab.
    friendList_ = list(page("page"), "friendList");
    groupList_ = list(page("page_2"), "groupList");
    recommendationList_ = list(page("page_3"), "recommendationList");
    netBarPage_ = new CWNetBarPage(page("page_4"));
    netBarPage_->setObjectName("netBarPage");
    netBarPage_->setGeometry(0, 0, 344, 539);
    livePage_ = new CWLiveBroadcastPage(page("page_5"));
    livePage_->setObjectName("liveBroadcastPage");
    livePage_->setGeometry(0, 0, 344, 539);

    // Created after the stack, so as a later sibling it is drawn above the pages it overlaps.
    searchList_ = new QListWidget(container_);
    searchList_->setObjectName("searchList");
    // Dropped below the tab strip, over the top of the pages: a click on a tab must reach the tab
    // (which takes the focus and so closes the list) rather than land on a result row.
    searchList_->setGeometry(0, groupHeader_->geometry().bottom() + 1, 349, 81);
    searchList_->setFrameShape(QFrame::NoFrame);
    searchList_->setLineWidth(0);
    searchList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    searchList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    searchList_->setStyleSheet("QListWidget {background-color: rgba(23, 3, 11, 217); outline: 0px;}\n"
                               "QListWidget::item {background: transparent;}\n"
                               "QListWidget::item:selected {background: rgba(113, 101, 108, 51); border: none;}\n"
                               "QListWidget::item:hover {background: rgba(113, 101, 108, 51);}\n"
                               "* {outline: 0px;}");
    minimize_ = new CWSimpleButton(container_);
    minimize_->setObjectName("minimizeButton");
    minimize_->setGeometry(320, 16, 24, 24);
    minimize_->setStyleSheet(
        "background: transparent;\nborder-image: url(:/newLauncher/buttons/setup_btn_mini.png);");
}

void CWChat::connectSignals()
{
    const CWChatGroupHeader::Form& tabs = groupHeader_->form();
    connect(tabs.btnFriend, SIGNAL(clicked()), this, SLOT(showFriendPage()));
    connect(tabs.btnGroup, SIGNAL(clicked()), this, SLOT(showGroupPage()));
    connect(tabs.btnRecommendation, SIGNAL(clicked()), this, SLOT(showRecommendationPage()));
    connect(tabs.btnNetBar, SIGNAL(clicked()), this, SLOT(showNetBarPage()));
    connect(tabs.btnBeauty, SIGNAL(clicked()), this, SLOT(showBeautyPage()));
    // The recommendation tab's one-time request fills the page the first time it is opened.
    connect(groupHeader_, SIGNAL(getCompanionList()), this, SLOT(requestCompanionList()));
    // Without the adapter the tabs still switch pages and the local friend search still works, but
    // the network search and the minimize button stay unconnected. The adapter is looked up here
    // once, so it has to exist before the panel is built.
    if (SlotsChatWindow* adapter = chatlinks::chatSlots()) {
        connect(tabs.btnFriend, SIGNAL(clicked()), adapter, SLOT(buddyTabSelected()));
        connect(tabs.btnGroup, SIGNAL(clicked()), adapter, SLOT(groupTabSelected()));
        connect(search_, SIGNAL(searchText(QString)), adapter, SLOT(searchUserFrmNet(QString)));
        connect(minimize_, SIGNAL(clicked()), adapter, SLOT(minimizeFriendListBtnClicked()));
    }
    connect(search_, SIGNAL(searchTextChanged(QString)), this, SLOT(searchBuddyFrmList(QString)));

    // The lambdas capture this, so none of these connections may outlive the panel; bus_ holds
    // them for that purpose.
    bus_.emplace_back(UiMsg::Buddy_StatusChanged_Notify.connect(
        [this](const std::string& id) { onBuddyStatusChanged(id); }));
    bus_.emplace_back(UiMsg::BuddyList_Ready_Notify.connect([this] { onBuddyListReady(); }));
    bus_.emplace_back(UiMsg::Block_Added_Notify.connect(
        [this](int id, const std::string& name) { onBlockAdded(id, name); }));
    bus_.emplace_back(UiMsg::Block_Removed_Notify.connect([this](int id) { onBlockRemoved(id); }));
    bus_.emplace_back(UiMsg::AddBlock_Failed_Notify.connect([this](int code) { onAddBlockFailed(code); }));
    bus_.emplace_back(UiMsg::CompanionList_Ready_Notify.connect([this] { onCompanionListReturned(); }));
    bus_.emplace_back(UiMsg::Buddy_Approved_Notify.connect(
        [this](const std::string& id) { onBuddyApproved(id); }));
    bus_.emplace_back(UiMsg::Buddy_Removed_Notify.connect(
        [this](const std::string& name, const std::string& group) { onBuddyRemoved(name, group); }));
}

int CWChat::currentPage() const
{
    return stack_->currentIndex();
}

void CWChat::showFriendPage()
{
    stack_->setCurrentIndex(0);
}

void CWChat::showGroupPage()
{
    stack_->setCurrentIndex(1);
}

void CWChat::showRecommendationPage()
{
    stack_->setCurrentIndex(2);
}

void CWChat::showNetBarPage()
{
    stack_->setCurrentIndex(3);
}

void CWChat::showBeautyPage()
{
    stack_->setCurrentIndex(4);
    // Called at every click on this tab, not just the first.
    livePage_->showPage();
}

void CWChat::deleteFriendFromList(QString nickname)
{
    emit deleteFriendFromUserList(nickname);
}

// Serves both the refresh signal of the recommendation header and the tab's first opening. The
// answer comes back through CompanionList_Ready_Notify; without the service nothing is sent.
void CWChat::requestCompanionList()
{
    if (const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat))
        chat->requestCompanionList();
}

void CWChat::refreshGroupHeader()
{
    groupHeader_->refreshTabs();
}

void CWChat::notifySelfChanged(const std::string&)
{
    // The header shows nothing of the identity record; the call stays for its callers.
}

// ---- Friend list -------------------------------------------------------------------------------

void CWChat::onBuddyListReady(const std::set<std::string>& laterBuddies, const std::set<int>& laterBlocks)
{
    // A second list (a new sign-in) replaces the first instead of stacking a second pair of groups.
    friendList_->clear();
    // A sort queued for the old rows may still fire and will then act on the new groups. Clearing
    // the flag lets the new rows queue their own.
    sortPending_ = false;
    // The friend group has to be added before the block group, because groupAt(0) and groupAt(1)
    // tell them apart.
    QTreeWidgetItem* friends = friendList_->addGroup(QString::fromUtf8(kFriendTitle) + "[0/0]");
    QTreeWidgetItem* blocks = addBlockGroup();
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    // Without a chat state the two empty groups stay, ready for later additions.
    if (!chat)
        return;
    // Copied under the lock, the rows built after it.
    bool hasFriendGroup = false;
    // Counts the members that are not in laterBuddies, including those without a user record, who
    // get no row. Three members of whom one has no record show "[0/3]" above two rows.
    size_t listed = 0;
    std::vector<Data::UserBasicInfo> listedFriends;
    std::vector<std::pair<int32_t, std::string> > listedBlocks;
    {
        Data::ChatStructure::Lock held = chat->lock();
        const auto group = chat->buddyGroups.find("friend");
        hasFriendGroup = group != chat->buddyGroups.end();
        if (hasFriendGroup)
            for (const std::string& id : group->second.members)
                if (laterBuddies.count(id) == 0) {
                    ++listed;
                    const auto record = chat->users.find(id);
                    if (record != chat->users.end())
                        listedFriends.push_back(record->second);
                }
        for (const auto& entry : chat->bannedUsers)
            if (laterBlocks.count(entry.first) == 0)
                listedBlocks.emplace_back(entry.first, entry.second.name);
    }
    if (hasFriendGroup) {
        // The online part starts at 0; updateFriendGroup writes the real counter when a status
        // change reaches a listed friend.
        friends->setText(0, QString::fromUtf8(kFriendTitle) + QString("[0/%1]").arg(listed));
        for (const Data::UserBasicInfo& record : listedFriends)
            addFriendRow(record, friends);
    }
    for (const auto& entry : listedBlocks)
        addBlockRow(entry.first, chatUtf8(entry.second), blocks);
    updateBlockGroupTitle();
}

CWChatUserListItem* CWChat::addFriendRow(const Data::UserBasicInfo& record, QTreeWidgetItem* group)
{
    CWChatUserListItem* row = new CWChatUserListItem(friendList_->tree());
    chatlinks::connectRow(row, false);
    connect(row, SIGNAL(deleteFriend(QString)), this, SLOT(deleteFriendFromList(QString)));
    row->setUserInfo(record);
    // The nickname given here is the key by which findFriendRow and updateFriendGroup find the row
    // again.
    friendList_->addItem(row, chatUtf8(record.name), group);
    return row;
}

void CWChat::addRecommendationRow(const Data::UserBasicInfo& record)
{
    CWChatUserListItem* row = new CWChatUserListItem(recommendationList_->tree());
    chatlinks::connectRow(row, true);
    connect(row, SIGNAL(deleteFriend(QString)), this, SLOT(deleteFriendFromList(QString)));
    row->setUserInfo(record);
    recommendationList_->addItem(row, chatUtf8(record.name), recommendationGroup_);
}

// Null when the nickname is not listed, or when its item carries no widget of this type.
CWChatUserListItem* CWChat::findFriendRow(const QString& nickname) const
{
    QTreeWidgetItem* item = childByText(friendList_->groupAt(0), nickname);
    return item ? qobject_cast<CWChatUserListItem*>(friendList_->tree()->itemWidget(item, 0)) : nullptr;
}

// Builds a counter such as "[3/10]". An empty result means there is no chat state or no group with
// that key.
QString CWChat::groupCounterText(const std::string& groupKey) const
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    if (!chat)
        return QString();
    int32_t online = 0;
    size_t members = 0;
    {
        // Both numbers are read under one lock, so the counter cannot mix an old online count with
        // a new member count.
        Data::ChatStructure::Lock held = chat->lock();
        const auto group = chat->buddyGroups.find(groupKey);
        if (group == chat->buddyGroups.end())
            return QString();
        online = group->second.onlineCount;
        members = group->second.members.size();
    }
    return QString("[%1/%2]").arg(online).arg(members);
}

void CWChat::onBuddyStatusChanged(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    const std::optional<Data::UserBasicInfo> record = chat ? findUser(*chat, accountId) : std::nullopt;
    // A record exists only if chat was non-null, so chat can be used below without another check.
    if (!record)
        return;
    if (accountId == chat->getSelfId()) {
        // Status 0 is offline, 4 and 5 are in game, and other values are plain online: 4 gives the
        // yellow indicator, 3 the green one.
        setSelfStatus(record->status != 0, record->status == 4 || record->status == 5);
        header_->setNickname(chatUtf8(record->name));
    }
    // Also runs for the player's own id; if no row carries that nickname, the rows and the title
    // stay as they are.
    updateBuddyRow(accountId);
}

void CWChat::setSelfStatus(bool online, bool inGame)
{
    if (!online) {
        header_->setSignature(tr("Offline"));
        header_->setIndicatorColor(GREY);
    } else if (!inGame) {
        header_->setSignature(tr("Online"));
        header_->setIndicatorColor(GREEN);
    } else {
        header_->setSignature(tr("InGame"));
        header_->setIndicatorColor(YELLOW);
    }
}

void CWChat::updateBuddyRow(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    // Fetches the record again instead of taking it from the caller, since onBuddyApproved comes
    // here with nothing but an id.
    const std::optional<Data::UserBasicInfo> record = chat ? findUser(*chat, accountId) : std::nullopt;
    if (!record)
        return;
    const QString nickname = chatUtf8(record->name);
    // The title, online flag and sort request are handled first, and the row widget is refreshed
    // after that.
    updateFriendGroup(nickname, record->status != 0, groupCounterText(record->groupName));
    if (QTreeWidgetItem* item = childByText(friendList_->groupAt(0), nickname))
        if (auto* row = qobject_cast<CWChatUserListItem*>(friendList_->tree()->itemWidget(item, 0)))
            row->setUserInfo(*record);
}

void CWChat::updateFriendGroup(const QString& nickname, bool online, const QString& counter)
{
    QTreeWidgetItem* friends = friendList_->groupAt(0);
    if (!friends || friends->childCount() == 0)
        return;
    QTreeWidgetItem* item = childByText(friends, nickname);
    // An unlisted nickname leaves the title alone too, so onBuddyApproved adds its row before it
    // asks for an update.
    if (!item || !friendList_->tree()->itemWidget(item, 0))
        return;
    // Column 1 holds the last known online flag. Before the first update it is invalid and would
    // read as false, so the validity test makes a first "offline" count as a change as well.
    const bool changed = item->data(1, Qt::DisplayRole).toBool() != online || !item->data(1, Qt::DisplayRole).isValid();
    item->setData(1, Qt::DisplayRole, online);
    friends->setText(0, titleStem(friends->text(0)) + counter);
    if (changed)
        requestFriendSort();
}

// Merges the sorts asked for in one pass of the event loop. Fifty status changes handled in a row
// lead to one sort, which runs once control is back in the loop.
void CWChat::requestFriendSort()
{
    if (sortPending_)
        return;
    sortPending_ = true;
    // Tied to the panel: a panel deleted first takes the pending call with it.
    QTimer::singleShot(0, this, [this] { sortFriendGroupNow(); });
}

void CWChat::sortFriendGroupNow()
{
    // Cleared before sorting, so a change that comes later can queue a new sort.
    sortPending_ = false;
    // Descending order on the online flag puts online friends above offline ones.
    if (QTreeWidgetItem* friends = friendList_->groupAt(0))
        friends->sortChildren(1, Qt::DescendingOrder);
}

void CWChat::onBuddyApproved(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    const std::optional<Data::UserBasicInfo> record = chat ? findUser(*chat, accountId) : std::nullopt;
    QTreeWidgetItem* friends = friendList_->groupAt(0);
    // An approval can arrive for someone already listed; the check by nickname avoids a second
    // row.
    if (record && friends && !findFriendRow(chatUtf8(record->name)))
        addFriendRow(*record, friends);
    // Needed for a new row as well: this sets its online flag, corrects the counter and requests
    // the sort.
    updateBuddyRow(accountId);
}

void CWChat::onBuddyRemoved(const std::string& nickname, const std::string& groupKey)
{
    const QList<QTreeWidgetItem*> found =
        friendList_->tree()->findItems(chatUtf8(nickname), Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        return;
    QTreeWidgetItem* item = found.first();
    QTreeWidgetItem* group = item->parent();
    // A match without a parent is a group title that happens to equal the nickname, and it must
    // not be deleted.
    if (!group)
        return;
    const QString counter = groupCounterText(groupKey);
    // An empty counter means the group is no longer known, so the old title stays.
    if (!counter.isEmpty())
        group->setText(0, titleStem(group->text(0)) + counter);
    // Done last because the group is reached through the item. Deleting an item also takes it out
    // of the tree.
    delete item;
}

void CWChat::onCompanionListReturned()
{
    if (!recommendationGroup_)
        return;
    // The new list replaces the old one. takeChildren only detaches the items, so they have to be
    // deleted here.
    for (QTreeWidgetItem* child : recommendationGroup_->takeChildren())
        delete child;
    const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat);
    if (!chat)
        return;
    for (const boost::shared_ptr<Data::UserBasicInfo>& record : chat->companions_)
        if (record)
            addRecommendationRow(*record);
}

// ---- Search ------------------------------------------------------------------------------------

void CWChat::searchBuddyFrmList(QString buddyName)
{
    QTreeWidgetItem* friends = friendList_->groupAt(0);
    if (!friends)
        return;
    // The results are rebuilt from nothing at each change of the search text.
    searchList_->clear();
    if (buddyName.isEmpty()) {
        searchList_->hide();
        return;
    }
    const QList<QTreeWidgetItem*> found =
        friendList_->tree()->findItems(buddyName, Qt::MatchContains | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        return;
    QStringList names;
    for (QTreeWidgetItem* item : found) {
        // The recursive search also finds group titles and block rows; just the direct children of
        // the friend group are results.
        if (item->parent() != friends)
            continue;
        if (auto* row = qobject_cast<CWChatUserListItem*>(friendList_->tree()->itemWidget(item, 0)))
            names << row->nickname();
    }
    // One row's height per listed friend: the block rows and group titles that matched are not
    // listed, so they take no room.
    if (names.size() > 1)
        searchList_->setFixedHeight(kSearchRowHeight * names.size());
    // The list is shown by showSearchResult, so with no friend among the matches it is not opened
    // from here. Three matches get 3 * 30 = 90 pixels of height.
    for (const QString& name : names)
        showSearchResult(name, true);
    // Puts the focus back in the search bar, so the player can go on typing while the results
    // show.
    search_->focusEdit();
}

// Adds one result row and shows the list. With found false the row is plain text: no avatar, no
// add button and a normal cursor.
void CWChat::showSearchResult(const QString& text, bool found)
{
    QListWidgetItem* item = new QListWidgetItem(searchList_);
    CWChatSearchListItem* row = new CWChatSearchListItem(searchList_);
    const CWChatSearchListItem::Form& form = row->form();
    form.labelUsername->setText(text);
    if (!found) {
        form.labelUsername->setCursor(Qt::ArrowCursor);
        form.labelAvatar->hide();
        form.addButton->hide();
    } else {
        std::string iconId;
        bool offline = false;
        const boost::shared_ptr<Data::ChatStructure> chat = chatState();
        std::string accountId;
        std::optional<Data::UserBasicInfo> record;
        // The caller passes just a nickname, so the account id is looked up from it first. If
        // either lookup fails, the row is still added, with the online text colour.
        if (chat && chat->findIdByName(text.toUtf8().toStdString(), accountId))
            record = findUser(*chat, accountId);
        if (record) {
            form.addButton->setVisible(record->relation != 0 && record->relation != 1);
            iconId = chatuser::iconId(*record);
            offline = record->status == 0;
        }
        const QString path = QString::fromStdString(getAccountIconPath(iconId));
        QImage image(path);
        // An offline user's avatar is turned grey in memory after loading; the icon file stays as
        // it is.
        if (offline) {
            toGrayImage(image);
            form.labelUsername->setStyleSheet("font: 14px \"Microsoft YaHei\";color: #818693;");
        } else {
            form.labelUsername->setStyleSheet("font: 14px \"Microsoft YaHei\";color: #c39d7a;");
        }
        form.labelAvatar->setPixmap(QPixmap::fromImage(image));
        form.labelAvatar->show();
    }
    // The view sizes an item by its hint and not by the widget placed on it, so the row's size has
    // to be copied over.
    item->setSizeHint(row->size());
    searchList_->addItem(item);
    searchList_->setItemWidget(item, row);
    searchList_->show();
}

void CWChat::hideSearchList()
{
    // focusWidget() gives the child of this panel that last had the focus, so the list stays while
    // it is that child.
    if (focusWidget() != searchList_)
        searchList_->hide();
}

// Whether a press at this global place lands on the widget where the player sees it.
static bool pressLandsOn(const QWidget* widget, const QPoint& global)
{
    // The global position is compared with the widget's own rectangle, because the press may have
    // been delivered to a different widget.
    return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(global));
}

// Watches the list, the search input and the search button permanently, and the whole application
// while the list shows. The event is passed on in every case, so a press that closes the list
// still does its normal work.
bool CWChat::eventFilter(QObject* watched, QEvent* event)
{
    // While the list shows, every press of the application passes here: one that lands on a
    // widget taking no focus (a picture, a label) moves no focus, so only the press itself tells
    // that the player clicked outside the list and the search bar.
    if (watched == searchList_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Installing on show and removing on hide keeps the application-wide filter limited to the
        // time the list is visible.
        if (event->type() == QEvent::Show)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && searchList_->isVisible()) {
        // The cast relies on the isWidgetType() test in the condition above.
        const QWidget* target = static_cast<QWidget*>(watched);
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
        // The window has to match too: a press in a dialog lying over the search bar has a
        // position inside it but still counts as outside.
        const bool inside = target->window() == window() && (pressLandsOn(searchList_, global) || pressLandsOn(search_, global));
        if (!inside)
            searchList_->hide();
    }
    // Separate from the chain above, so focus changes are looked at whichever branch ran. While
    // the application filter is active other widgets' events arrive as well, and the comparisons
    // with watched sort them out.
    if (event->type() == QEvent::FocusOut) {
        QWidget* focus = focusWidget();
        if (watched == search_->lineEdit() || watched == search_->pushButton()) {
            // Focus leaving the input or the button closes the list unless it goes to the list
            // itself.
            if (focus != searchList_)
                searchList_->hide();
        } else if (watched == searchList_) {
            // Focus that moves to a result row (or a part of one) or back to the search bar keeps it.
            QWidget* parent = focus ? focus->parentWidget() : nullptr;
            // Result rows are recognised by object name, so renaming the CWChatSearchListItem form
            // would make the list close as soon as a row takes the focus.
            const bool keep = focus && (focus == search_->lineEdit() || focus == search_->pushButton() ||
                                        focus->objectName() == "WidgetChatSearchListItem" ||
                                        (parent && parent->objectName() == "WidgetChatSearchListItem"));
            if (!keep)
                searchList_->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Block list --------------------------------------------------------------------------------

QTreeWidgetItem* CWChat::addBlockGroup()
{
    CWBlockListHeader* header = new CWBlockListHeader(friendList_->tree());
    connect(header, SIGNAL(notifyClickButton()), this, SLOT(onShowAddBlockPopup()));
    QTreeWidgetItem* group = friendList_->addGroupWithHeader(header, QString::fromUtf8(kBlockTitle));
    if (group->treeWidget())
        group->setExpanded(true);
    return group;
}

// The row carries the account id, which both the removal request and onBlockRemoved use. The
// nickname is for display and for the tree item's text.
void CWChat::addBlockRow(int accountId, const QString& nickname, QTreeWidgetItem* group)
{
    CWChatBlockListItem* row = new CWChatBlockListItem(friendList_->tree());
    row->setClientId(accountId);
    row->setName(nickname.toUtf8().toStdString());
    connect(row, SIGNAL(requestRemoveBlock(int)), this, SLOT(onRequestRemoveBlock(int)));
    friendList_->addItem(row, nickname, group);
}

void CWChat::updateBlockGroupTitle()
{
    QTreeWidgetItem* blocks = friendList_->groupAt(1);
    if (!blocks)
        return;
    const boost::shared_ptr<Data::ChatStructure> chat = chatState();
    // Counted from the chat state and not from the rows, so the state has to be updated before the
    // added or removed signal is sent, or the title lags behind.
    const size_t count = chat ? chat->blockedCount() : 0;
    blocks->setText(0, QString::fromUtf8(kBlockTitle) + QString("[%1]").arg(count));
}

void CWChat::onBlockAdded(int accountId, const std::string& nickname)
{
    QTreeWidgetItem* blocks = friendList_->groupAt(1);
    if (!blocks)
        return;
    addBlockRow(accountId, chatUtf8(nickname), blocks);
    updateBlockGroupTitle();
    if (QTreeWidgetItem* friends = friendList_->groupAt(0))
        friends->sortChildren(1, Qt::DescendingOrder);
}

void CWChat::onBlockRemoved(int accountId)
{
    QTreeWidgetItem* blocks = friendList_->groupAt(1);
    if (!blocks || blocks->childCount() == 0)
        return;
    for (int i = 0; i < blocks->childCount(); ++i) {
        auto* row = qobject_cast<CWChatBlockListItem*>(friendList_->tree()->itemWidget(blocks->child(i), 0));
        // Matched by id, because nicknames need not identify a block row.
        if (row && row->clientId() == accountId) {
            // The delete shifts the following indexes, so the loop ends right after it. Deleting
            // the item also takes its row widget off the tree.
            delete blocks->child(i);
            updateBlockGroupTitle();
            return;
        }
    }
}

// Codes outside 1 to 4 get the general failure text, so an unknown code still tells the player
// that the block was not added.
QString CWChat::blockFailureText(int code)
{
    switch (code) {
    case 1:
        return QString::fromUtf8("该用户不存在！");
    case 2:
        return QString::fromUtf8("该用户已经在黑名单中");
    case 3:
        return QString::fromUtf8("黑名单到达上限！");
    case 4:
        return QString::fromUtf8("不能添加自己到黑名单");
    default:
        return QString::fromUtf8("添加失败！");
    }
}

void CWChat::showAddBlockFailure(int code)
{
    UISignals::instance()->showGeneralPopup(1, blockFailureText(code));
}

void CWChat::onAddBlockFailed(int code)
{
    showAddBlockFailure(code);
}

void CWChat::onRequestRemoveBlock(int clientID)
{
    // The row stays for now; onBlockRemoved deletes it when the removal is announced.
    if (const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat))
        chat->requestRemoveBlock(clientID);
}

void CWChat::onShowAddBlockPopup()
{
    QWidget* form = chatlinks::mainForm();
    // Both dialogs run their own event loop, in which the panel can be deleted. The guarded
    // pointer turns null in that case, which the check after the second dialog looks at.
    const QPointer<CWChat> alive(this);
    QString nickname;
    {
        // The inner scope destroys the pop-up before the confirmation opens, so the nickname is
        // copied out first.
        CWAddBlockPopup popup(form);
        if (popup.exec() != QDialog::Accepted)
            return;
        nickname = popup.nickname();
    }
    CWDialogGeneral confirm(form, SingletonT<UITranslation>::getInstance()->blockConfirmText.arg(nickname), 0, 0);
    if (confirm.exec() != QDialog::Accepted || !alive)
        return;
    // No row is added here: onBlockAdded does that on success, and onAddBlockFailed shows the
    // reason otherwise.
    if (const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat))
        chat->requestAddToBlockList(nickname.toUtf8().toStdString());
}
