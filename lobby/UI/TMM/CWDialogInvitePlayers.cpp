/*
 * Lays out the invite dialog in code and runs its two player lists. setPlayers fills the left
 * list, and both kinds of click end in movePlayer, which makes a new row in the other list and
 * deletes the old one. The rows themselves are the only record of who is chosen. Loops over
 * players stop at realCount, which counts on the real rows standing ahead of the placeholder rows.
 * After rows are added, moved or filtered, the placeholders are refreshed.
 */
#include "UI/TMM/CWDialogInvitePlayers.h"

#include "Controllers/SlotsMatchWindow.h"
#include "UI/TMM/CWWidgetInviteListItem.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// How many filler rows initOnce gives to each of the two lists.
const int kPlaceHolders = 4;

// Both lists come from here so that they differ only in name and x position; the parent owns the
// result.
CListWidgetWithPlaceHolder* playerList(QWidget* parent, const char* name, int x)
{
    CListWidgetWithPlaceHolder* l = new CListWidgetWithPlaceHolder(parent);
    l->setObjectName(name);
    l->setGeometry(x, 100, 328, 272);
    l->setFocusPolicy(Qt::NoFocus);
    l->setFrameShape(QFrame::NoFrame);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setDropIndicatorShown(false);
    return l;
}

// The row of a widget in its list; -1 when the widget is in none of its rows.
int rowOf(CListWidgetWithPlaceHolder* list, QWidget* widget)
{
    // Searches up to count(), placeholders included, so the row returned may be a filler; the
    // caller has to compare it with realCount().
    for (int row = 0; row < list->count(); ++row)
        if (list->itemWidget(list->item(row)) == widget)
            return row;
    return -1;
}

} // namespace

// Builds the widgets and connections and leaves the dialog hidden. Button presets and placeholder
// rows wait for initOnce, so setPlayers has to run before the dialog is complete.
CWDialogInvitePlayers::CWDialogInvitePlayers(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetInvitePlayers");
    resize(1280, 730);
    ui_.back = new QWidget(this);
    ui_.back->setObjectName("back");
    ui_.back->setGeometry(0, 0, 1280, 730);
    ui_.back->setStyleSheet("#back { background-color: rgba(0, 0, 0, 175); }");
    ui_.dialog = new QWidget(this);
    ui_.dialog->setObjectName("dialog");
    ui_.dialog->setGeometry(282, 136, 715, 459);
    ui_.dialog->setStyleSheet(
        "#dialog { border-image: url(:/newLauncher/images/bg.png); }"
        "QListWidget, QListWidget::item { border: none; background: transparent; }"
        "QScrollBar:vertical { width: 8px; background: rgba(5, 0, 3, 140); border: none; }"
        "QScrollBar::handle:vertical { background: rgb(75, 71, 85); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }");
    ui_.close = new CWSimpleButton(ui_.dialog);
    ui_.close->setObjectName("close");
    ui_.close->setGeometry(685, 11, 20, 20);
    ui_.close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    ui_.close->setCursor(Qt::PointingHandCursor);
    ui_.title = new QLabel(ui_.dialog);
    ui_.title->setObjectName("title");
    ui_.title->setGeometry(10, 0, 131, 41);
    ui_.title->setPixmap(QPixmap(":/newLauncher/images/title_invite.png"));
    ui_.sback = new QWidget(ui_.dialog);
    ui_.sback->setObjectName("sback");
    ui_.sback->setGeometry(14, 65, 460, 26);
    ui_.stext = new QLineEdit(ui_.sback);
    ui_.stext->setObjectName("stext");
    ui_.stext->setGeometry(0, 0, 292, 27);
    // The search takes at most 8 characters; a longer nickname is still found, since any part of
    // it may match.
    ui_.stext->setMaxLength(8);
    ui_.stext->setFrame(false);
    ui_.stext->setStyleSheet("color: #755543; font: 12px \"Microsoft YaHei\"; background-color: rgba(0, 0, 0, 140);");
    ui_.stext->setPlaceholderText(QString::fromUtf8("输入昵称查找"));
    ui_.search = new QPushButton(ui_.sback);
    ui_.search->setObjectName("search");
    ui_.search->setGeometry(292, 0, 35, 27);
    ui_.search->setStyleSheet("border-image: url(:/newLauncher/images/zoon.png);");
    ui_.search->setCursor(Qt::PointingHandCursor);
    ui_.spec = new QLabel(QString::fromUtf8("已邀请玩家"), ui_.sback);
    ui_.spec->setObjectName("spec");
    ui_.spec->setGeometry(350, 0, 60, 27);
    ui_.spec->setStyleSheet("color: #a7adb8; font: 12px \"Microsoft YaHei\";");
    ui_.count = new QLabel(ui_.sback);
    ui_.count->setObjectName("count");
    ui_.count->setGeometry(410, 0, 50, 27);
    ui_.count->setStyleSheet("color: #6b6771; font: 10px \"Microsoft YaHei\";");
    ui_.friends = playerList(ui_.dialog, "friends", 14);
    ui_.invitee = playerList(ui_.dialog, "invitee", 363);
    ui_.help = new QLabel(ui_.dialog);
    ui_.help->setObjectName("help");
    ui_.help->setGeometry(14, 374, 328, 25);
    ui_.help->setStyleSheet("font: 12px \"Microsoft YaHei\";");
    ui_.help->setText(QString::fromUtf8(
        "<p><span style=\"color:#937f73;\">点</span><span style=\"font-weight:600; color:#c48758;\"> + </span>"
        "<span style=\"color:#937f73;\">或</span><span style=\"font-weight:600; color:#c48758;\"> 双击 </span>"
        "<span style=\"color:#937f73;\">玩家，添加玩家到邀请列表</span></p>"));
    ui_.ok = new CWGeneralButton(ui_.dialog);
    ui_.ok->setObjectName("ok");
    ui_.ok->setGeometry(608, 410, 83, 28);
    // Keeps the panel above the dimming layer, which is its sibling and covers the full window.
    ui_.dialog->raise();

    // The filter already runs on each text change. Return and the search button run it again,
    // which is harmless because it works out each row's state afresh.
    connect(ui_.stext, SIGNAL(textChanged(const QString&)), this, SLOT(onSearchFriends()));
    connect(ui_.stext, SIGNAL(returnPressed()), this, SLOT(onSearchFriends()));
    connect(ui_.search, SIGNAL(clicked()), this, SLOT(onSearchFriends()));
    // The slot is overloaded, and the signature in the text picks the version: a double click
    // delivers a list item, while a row's own button delivers the row widget.
    connect(ui_.friends, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this, SLOT(onPlayerClicked(QListWidgetItem*)));
    connect(ui_.invitee, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this, SLOT(onPlayerClicked(QListWidgetItem*)));
    connect(ui_.close, SIGNAL(clicked()), this, SLOT(onNOClicked()));
    connect(ui_.ok, SIGNAL(clicked()), this, SLOT(onOKClicked()));
    hide();
}

// Called at each setPlayers, but works once. Without the flag, each refill would add another four
// placeholders to both lists.
void CWDialogInvitePlayers::initOnce()
{
    if (initialised_)
        return;
    ui_.close->applyPreset(0, CWSimpleButton::Centre);
    ui_.ok->setupButton(":/newLauncher/buttons/ok.png", ":/newLauncher/buttons/ok_disable.png", false);
    addPlaceHolders(ui_.friends);
    addPlaceHolders(ui_.invitee);
    initialised_ = true;
}

void CWDialogInvitePlayers::addPlaceHolders(CListWidgetWithPlaceHolder* list)
{
    for (int i = 0; i < kPlaceHolders; ++i) {
        CWWidgetInviteListItem* row = new CWWidgetInviteListItem(list);
        list->addPlaceHolder(row);
        // The mark is what lets a double click on a filler row be ignored.
        row->setPlaceHolder(true);
    }
}

// Starts a new round: both lists are emptied, so an earlier choice is dropped and everyone given
// stands on the left. Rows are inserted at the top, so names a, b, c are shown as c, b, a.
// Nicknames are not checked for duplicates; each entry gets its own row.
void CWDialogInvitePlayers::setPlayers(const std::vector<std::string>& nicknames)
{
    initOnce();
    ui_.friends->clearItems();
    ui_.invitee->clearItems();
    for (const std::string& nickname : nicknames)
        addPlayerRow(nickname, 0);
    updateInvitedCount();
    refreshPlaceHolders();
}

// Makes a complete new row and puts it first in the chosen list, ahead of the placeholders. The
// row remembers its list index, which movePlayer later uses to find the source list.
void CWDialogInvitePlayers::addPlayerRow(const std::string& nickname, int listIndex)
{
    CListWidgetWithPlaceHolder* target = list(listIndex);
    CWWidgetInviteListItem* row = new CWWidgetInviteListItem(target);
    row->setListIndex(listIndex);
    row->setNickname(nickname);
    connect(row, SIGNAL(clicked(CWWidgetInviteListItem*)), this, SLOT(onPlayerClicked(CWWidgetInviteListItem*)));
    QListWidgetItem* item = new QListWidgetItem();
    // An item does not take its size from the widget set on it, so the row's size is handed over
    // as the hint.
    item->setSizeHint(row->geometry().size());
    // The item must be in the list before a widget can be set on it; from the insertion on, the
    // list owns the item.
    target->insertItem(0, item);
    target->setItemWidget(item, row);
}

// Stopping at realCount() leaves the placeholders out of the result.
void CWDialogInvitePlayers::getInvitedPlayers(std::vector<std::string>& out) const
{
    for (int row = 0; row < ui_.invitee->realCount(); ++row)
        if (auto* w = qobject_cast<CWWidgetInviteListItem*>(ui_.invitee->itemWidget(ui_.invitee->item(row))))
            out.push_back(w->nickname());
}

// Reached from the button of a row. No placeholder test is needed here, since movePlayer turns
// away rows beyond the real ones.
void CWDialogInvitePlayers::onPlayerClicked(CWWidgetInviteListItem* item)
{
    if (item)
        movePlayer(item);
}

void CWDialogInvitePlayers::onPlayerClicked(QListWidgetItem* item)
{
    // An item that has been taken out of its list has no list widget to ask for its row.
    if (!item || !item->listWidget())
        return;
    auto* w = qobject_cast<CWWidgetInviteListItem*>(item->listWidget()->itemWidget(item));
    if (w && !w->isPlaceHolder())
        movePlayer(w);
}

// Moves a player by rebuilding: the nickname goes into a new row on the other side and the old row
// is dropped. The direction comes from the row's own list index, so a row in list 0 goes to list 1
// and the reverse.
void CWDialogInvitePlayers::movePlayer(CWWidgetInviteListItem* w)
{
    const int from = w->listIndex() == 0 ? 0 : 1;
    CListWidgetWithPlaceHolder* source = list(from);
    const int row = rowOf(source, w);
    // Row -1 means the widget has already left the list, for instance when a second click arrives
    // before its delayed deletion; a row at or past realCount() is a placeholder. Neither may be
    // moved.
    if (row < 0 || row >= source->realCount())
        return;
    const std::string nickname = w->nickname();
    // This insertion touches only the other list, so the row number found in the source still
    // holds for takeItem below.
    addPlayerRow(nickname, 1 - from);
    // Taking the row releases its widget with deleteLater: the move may come from that widget's
    // own click, which must return first.
    delete source->takeItem(row);
    updateInvitedCount();
    refreshPlaceHolders();
}

// Filters the left list only; the chosen players stay in view. Rows are hidden rather than
// removed, so emptying the search box brings them all back.
void CWDialogInvitePlayers::onSearchFriends()
{
    const QString text = ui_.stext->text();
    for (int row = 0; row < ui_.friends->realCount(); ++row) {
        auto* w = qobject_cast<CWWidgetInviteListItem*>(ui_.friends->itemWidget(ui_.friends->item(row)));
        if (!w)
            continue;
        // A case-sensitive search for the text anywhere in the nickname: "an" finds "Dan" but not
        // "Anna".
        const bool shown = text.isEmpty() || QString::fromStdString(w->nickname()).indexOf(text, 0, Qt::CaseSensitive) >= 0;
        ui_.friends->setRowHidden(row, !shown);
    }
    refreshPlaceHolders();
}

// Shows chosen players over all players. With 3 on the left and 1 on the right it reads 1/4, and
// after one more is moved across, 2/4; a move never changes the total.
void CWDialogInvitePlayers::updateInvitedCount()
{
    const int invited = ui_.invitee->realCount();
    const int total = ui_.friends->realCount() + invited;
    ui_.count->setText(QString("%1/%2").arg(invited).arg(total));
}

void CWDialogInvitePlayers::refreshPlaceHolders()
{
    ui_.friends->updatePlaceHolders();
    ui_.invitee->updatePlaceHolders();
}

// Does not hide the dialog or read the rows here; the match window's slot does what follows.
// Without an installed host the click has no effect.
void CWDialogInvitePlayers::onOKClicked()
{
    if (LobbyHost* host = LobbyHost::installed())
        host->matchWindowSlots().on_InviteDialog_ConfirmBtn_Clicked();
}

// Like OK, leaves the closing itself to the match window's slot.
void CWDialogInvitePlayers::onNOClicked()
{
    if (LobbyHost* host = LobbyHost::installed())
        host->matchWindowSlots().on_InviteDialog_CloseBtn_Clicked();
}
