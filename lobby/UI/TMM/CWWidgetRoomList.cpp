/*
 * Lists public rooms, tracks the selected one and sends the join request. Requests go out through
 * Msg::PublicRoom, and showRooms() takes the reply: paging_ tells it whether the rooms are a
 * further page to add or a new list or search result that replaces the old rows. Clicks pass
 * through select(), which keeps selected_ and the look of the rows in step, and joining works on
 * selected_, at once or after a password is entered. selected_ points at a list item, so it has to
 * be dropped before the items are cleared.
 */
#include "UI/TMM/CWWidgetRoomList.h"

#include "Controllers/UISignals.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_LIST_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet.h"
#include "Msg/PublicRoom.h"
#include "UI/TMM/GameMapInfo.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "config/GameConfig.h"

#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>
#include <unordered_set>

namespace {

const char* const kRoomListPath = "UI\\TMM\\CWWidgetRoomList";
// Six rows of 72 pixels fill the list's height of 432.
const int kShownRows = 6;
// The background's place at rest and under the pointer. It grows by 4 pixels on each side, 4 + 908
// + 4 = 916 and 4 + 64 + 4 = 72, which is the whole row.
const QRect kRest(4, 4, 908, 64);
const QRect kRaised(0, 0, 916, 72);
const char* const kNameNormal = "color: #b9916b;";
const char* const kOtherNormal = "color: #adb0bd;";
const char* const kSelectedText = "color: #1d0100;";

QLabel* rowLabel(QWidget* parent, const char* name, int x, int width, const char* style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, 15, width, 36);
    l->setAlignment(Qt::AlignCenter);
    // Room and host names are players' texts: never markup.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

} // namespace

// ---- one row ------------------------------------------------------------------------------------

CWWidgetRoomListOneLine::CWWidgetRoomListOneLine(QWidget* parent)
    : IPlaceHolder(parent)
    , ui_(new Form)
{
    Form& f = *ui_;
    setObjectName("WidgetRoomListOneLine");
    resize(916, 72);
    f.background = new QWidget(this);
    f.background->setObjectName("background");
    f.background->setGeometry(kRest);
    f.background->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    f.holder = new CWFlickeringBackground(this);
    f.holder->setObjectName("holder");
    f.holder->setGeometry(kRest);
    f.holder->setStyleSheet("QLabel{font: 14px \"Microsoft YaHei\";}");
    f.lock = rowLabel(f.holder, "lock", 0, 14, "");
    f.lock->setPixmap(QPixmap(":/newLauncher/publicroom/lock02.png"));
    f.name = rowLabel(f.holder, "name", 14, 280, kNameNormal);
    f.host = rowLabel(f.holder, "host", 306, 120, kOtherNormal);
    f.player = rowLabel(f.holder, "player", 506, 50, kOtherNormal);
    f.spectator = rowLabel(f.holder, "spectator", 631, 50, kOtherNormal);
    f.micon = rowLabel(f.holder, "micon", 726, 35, "border-image: url(:/newRes/lobby_ui/publicroom/icon_map.png);");
    f.mname = rowLabel(f.holder, "mname", 761, 80, kOtherNormal);
    // The holder carries the texts and the highlight, so it has to end up above the plain
    // background.
    f.background->raise();
    f.holder->raise();
    // The animation gets no parent, so the destructor must delete it. It moves the background
    // alone; the texts stay in place.
    animation_ = new QPropertyAnimation(f.background, "geometry");
    animation_->setDuration(100);
    f.holder->stop(false);
}

CWWidgetRoomListOneLine::~CWWidgetRoomListOneLine()
{
    delete animation_;
}

// Returns 0, or -1 with the holder hidden when the map key is unknown. mapInfo also marks a filled
// row: without it isLocked() is false and both names are empty.
int CWWidgetRoomListOneLine::setRoom(const Data::Protocol::GameLobbyListEntry& room)
{
    Form& f = *ui_;
    mapInfo = getGameMapTable().getGameMapInfo(room.mapKey);
    if (!mapInfo) {
        f.holder->hide();
        return -1;
    }
    roomId_ = room.roomNumber;
    f.lock->setVisible(room.passwordFlag != 0);
    // On the wire the host's name comes first, then the room's name (sent back on joining).
    f.name->setText(QString::fromUtf8(room.roomText2.c_str()));
    f.host->setText(QString::fromUtf8(room.roomName.c_str()));
    // teamSize counts one side, so 3 players in a room with teamSize 5 read 3/10.
    f.player->setText(QString("%1/%2").arg(room.playerCount).arg(2 * int(room.teamSize)));
    f.spectator->setText(QString("%1/%2").arg(room.spectatorCount).arg(room.spectatorLimit));
    f.mname->setText(QString::fromUtf8(mapInfo->displayName.c_str()));
    f.micon->setPixmap(QPixmap(QString::fromStdString(mapInfo->listIcon)));
    f.holder->show();
    return 0;
}

void CWWidgetRoomListOneLine::setSelected(bool selected)
{
    if (isPlaceHolder() || selected == selected_)
        return;
    Form& f = *ui_;
    selected_ = selected;
    // A hover animation still running would overwrite the resting geometry set next. leaveEvent()
    // ignores selected rows, so nothing later would bring the background back.
    animation_->stop();
    f.background->setGeometry(kRest);
    f.background->setStyleSheet(selected ? "background-color: transparent;" : "background-color: rgba(5, 0, 3, 140);");
    if (selected)
        f.holder->start();
    else
        f.holder->stop(false);
    if (isLocked())
        f.lock->setPixmap(QPixmap(selected ? ":/newLauncher/publicroom/lock01.png" : ":/newLauncher/publicroom/lock02.png"));
    f.name->setStyleSheet(selected ? kSelectedText : kNameNormal);
    for (QLabel* l : {f.host, f.player, f.spectator, f.mname})
        l->setStyleSheet(selected ? kSelectedText : kOtherNormal);
}

bool CWWidgetRoomListOneLine::isLocked() const
{
    // isHidden() reports only whether the lock itself was hidden by setRoom(). isVisible() would
    // also be false while the row or the page is not showing, and a locked room would then pass as
    // open.
    return mapInfo && !ui_->lock->isHidden();
}

std::string CWWidgetRoomListOneLine::roomName() const
{
    // The label is the store of the name; slJoinInRoom() sends this text back in the join request.
    return mapInfo ? ui_->name->text().toUtf8().toStdString() : std::string();
}

std::string CWWidgetRoomListOneLine::hostName() const
{
    return mapInfo ? ui_->host->text().toUtf8().toStdString() : std::string();
}

void CWWidgetRoomListOneLine::setPlaceHolder(bool placeHolder)
{
    IPlaceHolder::setPlaceHolder(placeHolder);
    ui_->holder->setVisible(!placeHolder);
}

void CWWidgetRoomListOneLine::animateBackground(const QRect& from, const QRect& to)
{
    // A run under way is cut off, and the new one begins at its own start value, not at the place
    // reached.
    animation_->stop();
    animation_->setStartValue(from);
    animation_->setEndValue(to);
    animation_->start();
}

void CWWidgetRoomListOneLine::enterEvent(QEvent* event)
{
    // A selected row keeps its highlight and its resting size under the pointer.
    if (!isPlaceHolder() && !selected_) {
        ui_->background->setStyleSheet("background-color: rgba(5, 0, 3, 76);");
        animateBackground(kRest, kRaised);
    }
    QWidget::enterEvent(event);
}

void CWWidgetRoomListOneLine::leaveEvent(QEvent* event)
{
    if (!isPlaceHolder() && !selected_) {
        ui_->background->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
        animateBackground(kRaised, kRest);
    }
    QWidget::leaveEvent(event);
}

// ---- the list -----------------------------------------------------------------------------------

CWWidgetRoomList::CWWidgetRoomList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetRoomList");
    resize(924, 474);
    setFocusPolicy(Qt::NoFocus);
    title_ = new QLabel(this);
    title_->setObjectName("title");
    title_->setGeometry(3, 0, 921, 42);
    title_->setAlignment(Qt::AlignCenter);
    title_->setPixmap(QPixmap(":/newLauncher/publicroom/title_bar.png"));
    rooms_ = new CListWidgetWithPlaceHolder(this);
    rooms_->setObjectName("rooms");
    rooms_->setGeometry(0, 42, 924, 432);
    rooms_->setFrameShape(QFrame::NoFrame);
    rooms_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rooms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rooms_->setSelectionMode(QAbstractItemView::SingleSelection);
    rooms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rooms_->setStyleSheet("QListWidget{background: transparent;}\nQListWidget::item{background: transparent;}\n"
                          "QScrollBar:vertical{width: 8px; background: rgba(5, 0, 3, 140);}\n"
                          "QScrollBar::handle:vertical{background: rgb(75, 71, 85);}\n"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 0px;}");
    refresh_ = new CWSimpleButton(this);
    refresh_->setObjectName("refresh");
    refresh_->setGeometry(890, 11, 20, 20);
    refresh_->setCursor(Qt::PointingHandCursor);
    refresh_->setStyleSheet("border-image: url(:/newLauncher/publicroom/re.png);");
    refresh_->applyPreset(0, 1);
    connect(rooms_, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(slSelectRoom(QListWidgetItem*)));
    connect(rooms_, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this, SLOT(slJoinInRoom(QListWidgetItem*)));
    connect(rooms_->verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(slGetMore(int)));
    connect(refresh_, SIGNAL(clicked()), this, SLOT(slRefreshing()));
    // Second half of joining a locked room: the double click opens the password dialog, and this
    // signal brings the text to the overload that sends the request. Qt normalises the signatures,
    // so std::string matches const std::string&.
    connect(UISignals::instance(), SIGNAL(sgPasswordEntered(std::string)), this, SLOT(slJoinInRoom(const std::string&)));
}

CWWidgetRoomList::~CWWidgetRoomList() = default;

void CWWidgetRoomList::refresh()
{
    // The placeholders are made on the first refresh only; later ones reuse them.
    if (!placeHoldersMade_) {
        for (int i = 0; i < kShownRows; ++i) {
            CWWidgetRoomListOneLine* row = new CWWidgetRoomListOneLine(rooms_);
            rooms_->addPlaceHolder(row);
            row->setPlaceHolder(true);
        }
        placeHoldersMade_ = true;
    }
    paging_ = Listing;
    selected_ = nullptr;
    // Clearing the cursor lets slGetMore() ask again after a room it had already asked after.
    moreCursor_ = -1;
    requestRoomList(-1);
}

void CWWidgetRoomList::slRefreshing()
{
    refresh();
    emit sgRefreshing();
}

// startAfter is -1 when the list is loaded anew, or the id of the last listed room when more are
// wanted.
void CWWidgetRoomList::requestRoomList(int startAfter)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet> p(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet);
    p->startAfter = startAfter;
    Msg::PublicRoom::Ui2UilogicRequestRoomList(p, kRoomListPath, __LINE__, "CWWidgetRoomList::requestRoomList");
}

void CWWidgetRoomList::slGetMore(int value)
{
    // Search results are not paged, since the request for more carries no search text.
    if (paging_ == Searching)
        return;
    if (value < rooms_->verticalScrollBar()->maximum())
        return;
    // Real rows stand before the placeholders, so the last room is at real - 1.
    const int real = rooms_->realCount();
    if (real <= 0)
        return;
    const CWWidgetRoomListOneLine* last = rowAt(real - 1);
    if (!last)
        return;
    // The scroll bar can reach its end many times with the same last room. If that is room 40, the
    // first time sets moreCursor_ to 40 and sends the request; the next time returns here.
    if (int64_t(last->roomId()) == moreCursor_)
        return;
    paging_ = More;
    moreCursor_ = last->roomId();
    requestRoomList(int(last->roomId()));
}

// The cast below is unchecked, so the caller must pass a room list packet or null. Null adds no
// rows, though outside More the old ones are already cleared. paging_ reflects the latest request,
// not anything in the reply.
void CWWidgetRoomList::showRooms(boost::shared_ptr<void> reply)
{
    if (paging_ != More) {
        selected_ = nullptr;
        rooms_->clearItems();
    }
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LIST_Packet* list =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LIST_Packet*>(reply.get());
    if (list) {
        // The count is the server's claim; only the entries present are read.
        const std::size_t n = std::min<std::size_t>(list->roomCount, list->rooms.size());
        // A room shows once: a page the server repeats, or a room it lists twice, adds no row.
        std::unordered_set<uint32_t> listed;
        for (int i = 0; i < rooms_->count(); ++i) {
            const CWWidgetRoomListOneLine* row = rowAt(i);
            if (row && !row->isPlaceHolder())
                listed.insert(row->roomId());
        }
        // The places left under kMaxListedRooms. Without the max(), a list above the limit would
        // give a negative number, which becomes a huge one as size_t.
        const std::size_t room = std::size_t(std::max(0, kMaxListedRooms - rooms_->realCount()));
        std::vector<CWWidgetRoomListOneLine*> rows;
        rows.reserve(std::min(n, room));
        for (std::size_t i = 0; i < n && rows.size() < room; ++i) {
            std::unique_ptr<CWWidgetRoomListOneLine> row(new CWWidgetRoomListOneLine());
            // setRoom() has to run first because it sets the id that is then checked. A row with
            // an unknown map or a repeated id stays with the unique_ptr and is deleted at the end
            // of this pass.
            if (row->setRoom(list->rooms[i]) == 0 && listed.insert(row->roomId()).second)
                rows.push_back(row.release());
        }
        // Each room goes on top, so the reply shows in reverse. One insertion of all the rows
        // moves the rows below once, not once per room.
        if (!rows.empty() && rooms_->model()->insertRows(0, int(rows.size()))) {
            for (std::size_t k = 0; k < rows.size(); ++k) {
                QListWidgetItem* item = rooms_->item(int(k));
                // For a reply A, B, C, item 0 takes rows[2], which is C, then come B and A.
                CWWidgetRoomListOneLine* row = rows[rows.size() - 1 - k];
                item->setSizeHint(row->size());
                // The list takes ownership of the row here. Until then the rows have no parent, so
                // a failed insertion must delete them by hand.
                rooms_->setItemWidget(item, row);
            }
        } else {
            for (CWWidgetRoomListOneLine* row : rows)
                delete row;
        }
    }
    rooms_->updatePlaceHolders();
}

// paging_ is set before the request leaves, because it decides how showRooms() treats the reply.
// Empty text goes back to the plain list.
void CWWidgetRoomList::search(const std::string& text)
{
    if (text.empty()) {
        paging_ = Listing;
        requestRoomList(-1);
        return;
    }
    paging_ = Searching;
    boost::shared_ptr<std::string> name(new std::string(text));
    Msg::PublicRoom::Ui2UilogicSearchRoom(name, kRoomListPath, __LINE__, "CWWidgetRoomList::search");
}

// Gives null for a null item and for one without a room row. An index out of range also ends here
// as a null item, so callers test only the result.
CWWidgetRoomListOneLine* CWWidgetRoomList::lineOf(QListWidgetItem* item) const
{
    return item ? dynamic_cast<CWWidgetRoomListOneLine*>(rooms_->itemWidget(item)) : nullptr;
}

CWWidgetRoomListOneLine* CWWidgetRoomList::rowAt(int i) const
{
    return lineOf(rooms_->item(i));
}

// Moves the selection. A placeholder is refused and the old selection stays. A null item clears
// the selection and still returns true, so slJoinInRoom() has to test the item as well.
bool CWWidgetRoomList::select(QListWidgetItem* item)
{
    CWWidgetRoomListOneLine* line = lineOf(item);
    if (line && line->isPlaceHolder())
        return false;
    if (CWWidgetRoomListOneLine* old = lineOf(selected_))
        old->setSelected(false);
    selected_ = item;
    if (line)
        line->setSelected(true);
    return true;
}

void CWWidgetRoomList::slSelectRoom(QListWidgetItem* item)
{
    if (select(item))
        emit sgSelectRoom();
}

void CWWidgetRoomList::slJoinInRoom(QListWidgetItem* item)
{
    // Selecting comes first because the password slot receives no item and finds the room through
    // selected_.
    if (!select(item) || !item)
        return;
    CWWidgetRoomListOneLine* line = lineOf(item);
    if (line && line->isLocked())
        UISignals::instance()->slShowPasswordDlg();
    else
        slJoinInRoom(std::string());
}

void CWWidgetRoomList::slJoinInRoom(const std::string& password)
{
    // The room is the one selected now, not when the dialog opened. If the list was refreshed
    // while the password was typed and no row was picked since, selected_ is null and nothing is
    // sent.
    const CWWidgetRoomListOneLine* line = lineOf(selected_);
    if (!line || !line->mapInfo)
        return;
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet> p(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet);
    p->gameVersion = config::GameConfig::getInstance().getGameVersion();
    p->roomName = line->roomName();
    p->password = password;
    p->roomId = line->roomId();
    Msg::PublicRoom::Ui2UilogicJoinRoom(p, kRoomListPath, __LINE__, "CWWidgetRoomList::slJoinInRoom");
}

void CWWidgetRoomList::joinSelectedRoom()
{
    slJoinInRoom(selected_);
}

CWWidgetRoomListOneLine* CWWidgetRoomList::selectedRoomLine() const
{
    return lineOf(selected_);
}
