/*
 * Carries the gift of one artifact copy from choosing the recipient to refreshing the counts once
 * an answer is in. setArtifact is the entry point: it stores the artifact, fills the labels and
 * starts loadFriends, which copies the friend ids and leaves timerEvent to turn them into rows.
 * The tick after the last id runs refreshFriendGroup, which sorts the rows, selects the first and
 * settles the donate button. The tree's current row is the only record of the chosen friend, and
 * onBtnDonate reads it back through friendItemOf. The artifact is held by plain pointer and not
 * owned, so it must outlive its use here.
 */
#include "UI/Profile/CWDialogArtifactDonate.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Services/UISvcChatState.h"
#include "SingletonT.h"
#include "UI/Profile/CWWidgetArtifactFriendItem.h"
#include "Products/Artifact.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTimerEvent>
#include <QTreeWidget>

namespace {

// The one buddy group the dialog lists: the player's friends.
const char* const kFriendGroup = "friend";

// A null product and a product without a name both give an empty string, so callers can set the
// result on a label unchecked.
QString artifactDonateDisplayNameOf(const IProduct* product)
{
    const wchar_t* wide = product ? product->displayName() : nullptr;
    return wide ? QString::fromWCharArray(wide) : QString();
}

// Without a chat state the answer is 0, which makes the hint show 0 and keeps the donate button
// disabled.
int giftsLeftToday()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? uiCount(chat->getDailySendsLeft()) : 0;
}

} // namespace

CWDialogArtifactDonate::CWDialogArtifactDonate(QWidget* parent) : QDialog(parent), ui_(new Form())
{
    // Must come first: the Form starts with null pointers, and the presets and connections below
    // dereference the widgets created here.
    setupForm();
    // Frameless: a child of its parent over the main window, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, 1280, 730);
    Form& f = *ui_;
    f.btnClose->applyPreset(0, 1);
    f.btnDonate->setupButton(":/newLauncher/userData/artifact/send.png",
                             ":/newLauncher/userData/artifact/send_disable.png", false);
    f.btnCancel->setupButton(":/newLauncher/buttons/cancel.png", QString(), true);
    connect(f.btnClose, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.btnCancel, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.btnDonate, SIGNAL(clicked()), this, SLOT(onBtnDonate()));
    // Selection by code reaches this slot too, so the setCurrentItem in refreshFriendGroup
    // highlights the first friend without a click.
    connect(f.friendTree, &QTreeWidget::currentItemChanged, this, &CWDialogArtifactDonate::onSelectedItemChanged);
}

CWDialogArtifactDonate::~CWDialogArtifactDonate()
{
    // The confirmation is parented to the main window when there is one, so it would not go with
    // this dialog. If that parent was destroyed first, the QPointer is already null and the delete
    // does nothing.
    delete confirmDialog_.data();
}

// Builds the fixed layout in code. Creation order is stacking order among siblings: the mask is
// made before the container, so the container lies above the dimmed background.
void CWDialogArtifactDonate::setupForm()
{
    setObjectName("CWDialogArtifactDonate");
    resize(1280, 730);
    Form& f = *ui_;
    const QString font16 = QString::fromUtf8("color: #aa8762;\nfont: 16px \"微软雅黑\";");
    f.maskLabel = makeStyledLabel(this, "maskLabel", QRect(0, 0, 1280, 800),
                                          "background-color: rgba(0, 0, 0, 200);");
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(260, 109, 759, 512);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    // The #container selector limits the picture to this widget; a bare declaration would also
    // apply to its children.
    f.container->setStyleSheet("#container\n{\nbackground-image: url(:/newLauncher/userData/artifact/bg.png);\n}");
    f.wgtArtifact = new QWidget(f.container);
    f.wgtArtifact->setObjectName("wgtArtifact");
    f.wgtArtifact->setGeometry(17, 59, 512, 346);
    f.wgtArtifact->setAttribute(Qt::WA_StyledBackground, true);
    f.wgtBg = new QWidget(f.wgtArtifact);
    f.wgtBg->setObjectName("wgtBg");
    f.wgtBg->setGeometry(0, 292, 512, 54);
    f.wgtBg->setAttribute(Qt::WA_StyledBackground, true);
    f.wgtBg->setStyleSheet("#wgtBg\n{\nbackground-color: rgba(5, 0, 3, 140);\n}");
    f.lblCount = makeStyledLabel(f.wgtBg, "lblCount", QRect(160, 10, 71, 25),
                                         "font:75 24px \"Arial\";\ncolor:#aa8762;\n");
    // Only holds the place until setArtifact writes the held count.
    f.lblCount->setText("x2000");
    f.lblName = makeStyledLabel(f.wgtBg, "lblName", QRect(19, 10, 131, 25),
                          QString::fromUtf8("#lblName\n{\n    color: #aa8762;\n    font:75 16px \"微软雅黑\";\n}"));
    f.lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.lblHint = makeStyledLabel(f.container, "lblHint", QRect(17, 410, 726, 41),
                          QString::fromUtf8("background-color: rgba(5, 0, 3, 140);\ncolor: #aa8762;\nfont: 14px \"微软雅黑\";"));
    f.lblHint->setAlignment(Qt::AlignCenter);
    f.lblHint->setWordWrap(true);
    f.wgtFriends = new QWidget(f.container);
    f.wgtFriends->setObjectName("wgtFriends");
    f.wgtFriends->setGeometry(538, 60, 201, 341);
    f.friendTree = new QTreeWidget(f.wgtFriends);
    f.friendTree->setObjectName("friendTree");
    f.friendTree->setGeometry(-1, 36, 200, 301);
    // Column 0 carries the friend's widget. Column 1 stays hidden and holds the online flag that
    // refreshFriendGroup sorts by.
    f.friendTree->setColumnCount(2);
    f.friendTree->hideColumn(1);
    f.friendTree->setHeaderHidden(true);
    f.friendTree->header()->setStretchLastSection(true);
    f.friendTree->setIndentation(10);
    f.friendTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.friendTree->setRootIsDecorated(false);
    f.friendTree->setFrameShape(QFrame::NoFrame);
    f.friendTree->setFocusPolicy(Qt::NoFocus);
    f.friendTree->setStyleSheet("QTreeWidget{background: transparent; color: #aa8762;}"
                                "QTreeView::branch{image: none; border-image: none;}");
    f.lblFriendList = makeStyledLabel(f.wgtFriends, "lblFriendList", QRect(65, 0, 70, 31), font16);
    f.lblFriendList->setAlignment(Qt::AlignCenter);
    f.lblFriendList->setText(QString::fromUtf8("好友列表"));
    f.lblNoFriend = makeStyledLabel(f.wgtFriends, "lblNoFriend", QRect(40, 120, 121, 41),
                              QString::fromUtf8("color: #aa8762;\nfont: bold 16px \"微软雅黑\";"));
    f.lblNoFriend->setAlignment(Qt::AlignCenter);
    f.lblNoFriend->setText(QString::fromUtf8("你还没有好友"));
    f.btnClose = new CWSimpleButton(f.container);
    f.btnClose->setObjectName("btnClose");
    f.btnClose->setGeometry(718, 13, 24, 24);
    f.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    f.btnDonate = new CWGeneralButton(f.container);
    f.btnDonate->setObjectName("btnDonate");
    f.btnDonate->setGeometry(517, 463, 102, 35);
    f.btnCancel = new CWGeneralButton(f.container);
    f.btnCancel->setObjectName("btnCancel");
    f.btnCancel->setGeometry(640, 463, 102, 35);
    f.lblTitle = makeStyledLabel(f.container, "lblTitle", QRect(0, 0, 271, 45),
                           "background-image: url(:/newLauncher/userData/artifact/t2.png);");
}

void CWDialogArtifactDonate::setArtifact(const Artifact* artifact)
{
    if (!artifact)
        return;
    // Stored only after the null check, so a null argument keeps the earlier artifact together
    // with its labels and list.
    artifact_ = artifact;
    Form& f = *ui_;
    f.wgtArtifact->setStyleSheet(
        "#wgtArtifact{border-image: " + gameDataPictureUrl("relic/" + artifact->largeImage()) + "}");
    const QString name = artifactDonateDisplayNameOf(artifact);
    f.lblName->setText(name);
    // The name's font comes from its style sheet.
    f.lblName->ensurePolished();
    // Places the count 10 pixels after the end of the name, as measured in the polished font. With
    // the name at x 19 and a text 80 pixels wide, the count starts at 19 + 80 + 10 = 109.
    f.lblCount->move(f.lblName->x() + QFontMetrics(f.lblName->font()).horizontalAdvance(name) + 10, f.lblCount->y());
    f.lblCount->setText("x" + QString::number(artifact->heldCount()));
    showHint();
    loadFriends();
}

void CWDialogArtifactDonate::showHint()
{
    ui_->lblHint->setText(QString::fromUtf8("今天还可赠送神器%1个, 每次只能赠送1个神器").arg(giftsLeftToday()));
}

// Resets the list and queues a fresh load. No friend rows are made here; they come one per tick
// from timerEvent, so a long list does not block the GUI in one go.
void CWDialogArtifactDonate::loadFriends()
{
    Form& f = *ui_;
    // Deletes the old group item with its rows, which leaves friendGroupItem_ dangling until it is
    // assigned just below.
    f.friendTree->clear();
    f.lblNoFriend->hide();
    friendGroupItem_ = new QTreeWidgetItem(f.friendTree);
    friendGroupItem_->setText(0, QString::fromUtf8("我的好友") + "  [0/0]");
    // Enabled but not selectable: this row is a heading and has no friend widget behind it.
    friendGroupItem_->setFlags(Qt::ItemIsEnabled);
    friendGroupItem_->setExpanded(true);
    pendingFriends_.clear();
    // The friends by the group's name: other buddy groups may sort before it.
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat)
        pendingFriends_ = chat->groupMembers(kFriendGroup);
    // The iterator points into the dialog's own copy of the ids, so later buddy list changes
    // cannot invalidate it. Refilling the set does, so it has to be reset here before the next
    // tick. Without a chat state the set is empty and the first tick goes straight to finishing.
    nextFriend_ = pendingFriends_.begin();
    // A load already under way keeps its timer and simply continues from the new first friend; a
    // second timer would overwrite the stored id and leave the first one running.
    if (friendLoadTimer_ == -1)
        friendLoadTimer_ = startTimer(kLoadIntervalMs, Qt::CoarseTimer);
}

void CWDialogArtifactDonate::timerEvent(QTimerEvent* event)
{
    // Timers other than the loading timer belong to the base class.
    if (event->timerId() != friendLoadTimer_) {
        QDialog::timerEvent(event);
        return;
    }
    // One friend per tick, and finishing takes a tick of its own: with 3 friends, ticks 1 to 3 add
    // rows and tick 4 sorts them and stops the timer. An empty list finishes on tick 1.
    if (nextFriend_ != pendingFriends_.end()) {
        addFriendRow(*nextFriend_);
        ++nextFriend_;
        return;
    }
    refreshFriendGroup();
    killTimer(friendLoadTimer_);
    // Back to -1, the value that isLoadingFriends and loadFriends read as no timer running.
    friendLoadTimer_ = -1;
}

void CWDialogArtifactDonate::addFriendRow(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!chat)
        return;
    Data::UserBasicInfo user;
    // Gone from the buddy list since the load began: skipped.
    if (!chat->copyUser(accountId, user))
        return;
    QTreeWidget* tree = ui_->friendTree;
    // setItemWidget below hands the widget to the tree, which deletes it along with the row when
    // the list is cleared.
    CWWidgetArtifactFriendItem* item = new CWWidgetArtifactFriendItem(tree);
    item->setFriend(user);
    QTreeWidgetItem* row = new QTreeWidgetItem(friendGroupItem_);
    row->setForeground(0, QBrush(Qt::transparent));
    row->setSizeHint(0, item->size());
    // Sort key: 1 for online and 0 for offline, stored as a number in the hidden column.
    row->setData(1, Qt::DisplayRole, user.isOnline() ? 1 : 0);
    tree->setItemWidget(row, 0, item);
}

// Ends a load. It needs friendGroupItem_ from loadFriends and expects the rows to be complete,
// since rows added later would be neither sorted nor reflected in the choice between list and
// notice.
void CWDialogArtifactDonate::refreshFriendGroup()
{
    Form& f = *ui_;
    // Descending on the flag puts the online friends first, so the row selected next is an online
    // friend whenever there is one.
    friendGroupItem_->sortChildren(1, Qt::DescendingOrder);
    if (friendGroupItem_->childCount() > 0)
        f.friendTree->setCurrentItem(friendGroupItem_->child(0));
    const QString text = friendGroupItem_->text(0);
    // Cuts the old counter off the heading: everything before the first bracket is kept, including
    // the two spaces. With 3 of 12 online, \"[0/0]\" becomes \"[3/12]\".
    const QString head = text.split(QRegularExpression("[\\[/\\]]")).value(0);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    bool found = false;
    int32_t online = 0;
    size_t members = 0;
    if (chat) {
        // The lock covers the lookup and the copying of both numbers, because the iterator is only
        // good while the groups cannot change. It is released before any widget is touched.
        Data::ChatStructure::Lock held = chat->lock();
        const auto group = chat->buddyGroups.find(kFriendGroup);
        found = group != chat->buddyGroups.end();
        if (found) {
            online = group->second.onlineCount;
            // Counts the members of the group, not the rows, so friends skipped by addFriendRow
            // are still included.
            members = group->second.members.size();
        }
    }
    if (found)
        friendGroupItem_->setText(0, head + "[" + QString::number(online) + "/" + QString::number(members) + "]");
    // Decided by the rows actually made: a group whose members were all skipped shows the notice
    // too, and with nobody to give to, the button is disabled.
    if (friendGroupItem_->childCount() == 0) {
        f.lblNoFriend->show();
        f.friendTree->hide();
        f.btnDonate->setEnabled(false);
        return;
    }
    f.lblNoFriend->hide();
    f.friendTree->show();
    updateDonateButton();
}

void CWDialogArtifactDonate::updateDonateButton()
{
    // Both limits must allow a gift: with 3 copies held and no sends left today, the button is
    // disabled.
    ui_->btnDonate->setEnabled(artifact_ && artifact_->heldCount() > 0 && giftsLeftToday() > 0);
}

// Gives null for a null row, for the group heading, which has no item widget, and for a widget of
// another type. Callers rely on this instead of checking the row themselves.
CWWidgetArtifactFriendItem* CWDialogArtifactDonate::friendItemOf(QTreeWidgetItem* row) const
{
    return row ? qobject_cast<CWWidgetArtifactFriendItem*>(ui_->friendTree->itemWidget(row, 0)) : nullptr;
}

// Moves the highlight from one friend widget to the other. Either row may be null or the heading,
// as on the first selection, when there is no previous friend.
void CWDialogArtifactDonate::onSelectedItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (CWWidgetArtifactFriendItem* item = friendItemOf(current))
        item->setSelected(true);
    if (CWWidgetArtifactFriendItem* item = friendItemOf(previous))
        item->setSelected(false);
}

void CWDialogArtifactDonate::onBtnDonate()
{
    CWWidgetArtifactFriendItem* item = friendItemOf(ui_->friendTree->currentItem());
    if (!item || !artifact_)
        return;
    // The message box shows plain text: the friend's name, from another player, shows as it is.
    const QString artifactName = artifactDonateDisplayNameOf(artifact_);
    const QString friendName = QString::fromStdString(item->getName());
    if (!confirmDialog_) {
        const QString text = SingletonT<UITranslation>::getInstance()->donateArtifactConfirmText;
        const LobbyHost* host = LobbyHost::installed();
        QWidget* parent = host && host->mainWindow() ? host->mainWindow() : window();
        // The two-argument arg fills both places in one pass, so a name that itself contains
        // \"%2\" is not expanded again. The dialog is kept, and later gifts only replace its
        // message.
        confirmDialog_ = new CWDialogGeneral(parent, text.arg(artifactName, friendName), 0, 0);
    } else {
        const QString text =
            QCoreApplication::translate("CWDialogArtifactDonate", "Are you sure to donate artifact %1 to player %2?");
        confirmDialog_->setMessage(text.arg(artifactName, friendName));
    }
    // Copied before exec, which runs its own event loop: while the question is open, the list may
    // be reloaded and the item deleted, or another artifact set.
    const std::string productName = artifact_->id();
    const std::string accountId = item->getAccountId();
    confirmDialog_->raise();
    confirmDialog_->show();
    // Any result other than 1 counts as a refusal, and nothing is sent.
    if (confirmDialog_->exec() != 1)
        return;
    // Asks for one copy. The counts on screen stay as they are until onDonateResponse runs.
    StoreDataService::getInstance()->sendArtifactRequest(productName, 1, accountId, nullptr);
}

// The answer must hold a std::string with the product id, because the cast from void is unchecked.
// The hint is refreshed first, even for a null answer or another artifact, since the daily
// allowance is shared by all artifacts; the count and button change only for the artifact on
// display.
void CWDialogArtifactDonate::onDonateResponse(boost::shared_ptr<void> answer)
{
    showHint();
    const auto* id = static_cast<const std::string*>(answer.get());
    if (!id || !artifact_ || *id != artifact_->id())
        return;
    ui_->lblCount->setText("x" + QString::number(artifact_->heldCount()));
    updateDonateButton();
}

void CWDialogArtifactDonate::onBtnClose()
{
    // Hidden before the signal goes out, so receivers of closeSig find the dialog already closed.
    close();
    emit closeSig();
}

void CWDialogArtifactDonate::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the way the close button does, so the main window lets go of the dialog.
    if (event->key() == Qt::Key_Escape) {
        onBtnClose();
        return;
    }
    QDialog::keyPressEvent(event);
}
