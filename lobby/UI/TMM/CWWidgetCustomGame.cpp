/*
 * Keeps the custom game page in step with the room the server describes. initRoom empties the page
 * through resetRoom and rebuilds it from a full room record; join, left and slot then apply single
 * changes to the cards, the spectator table and m_members. Host rights come from the shared role
 * in DataPool::LogicState, while the host mark follows m_hostName, so a change of host has to
 * update both. The player's actions run the other way, as requests through Msg::PublicRoom or
 * calls to the match window slots. Teams 0 and 1 are the two card panels, team 2 the spectators.
 */
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Controllers/UISignals.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_KICK_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet.h"
#include "DataPool/LogicState.h"
#include "Controllers/SlotsMatchWindow.h"
#include "Msg/PublicRoom.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcChatState.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/TMM/CWWidgetPlayerCard.h"
#include "UI/TMM/CWWidgetSpectatorTable.h"
#include "UI/TMM/CWWidgetTeamChat.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Goes out with each bus message, next to __LINE__ and the method name, to tell where the message
// was sent from.
const char* const kPath = "UI\\TMM\\CWWidgetCustomGame";
// cardAt and the host seat sum use this constant, but the card loops, joinBtnClicked and the
// m_cards[10] array use plain 5 and 10. A new team size must change all of them together.
const unsigned kCustomGameTeamSlots = 5;

// Replaces the whole set of role bits, so 0 drops both InRoom and RoomHost. Does nothing while no
// role object is published.
void setRole(uint32_t bits)
{
    // The atomic load takes an own reference, so the role object stays alive for the call even if
    // another thread swaps the shared pointer meanwhile.
    if (const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_))
        role->set(bits);
}

// A missing role object counts as having no rights.
bool roleHas(uint32_t bit)
{
    const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
    return role && role->has(bit);
}

QLabel* roomLabel(QWidget* parent, const char* name, QRect geometry, const char* style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    return l;
}

} // namespace

// Builds the fixed 1280x630 layout. Each widget gets a Qt parent, which deletes it; the struct
// only keeps plain pointers.
void Ui::WidgetCustomGame::setupUi(QWidget* form)
{
    form->setObjectName("WidgetCustomGame");
    form->resize(1280, 630);
    widget = new QWidget(form);
    widget->setObjectName("widget");
    widget->setGeometry(0, 0, 1280, 630);
    // The #widget selector matches the object name set above and keeps the style from cascading to
    // the children. Rename both together, or the style no longer applies; the same goes for
    // #title, #mid1 and #gameMap.
    widget->setStyleSheet("#widget{background-color: transparent;}");
    chat = new CWWidgetTeamChat(widget);
    chat->setObjectName("chat");
    chat->setGeometry(419, 381, 491, 145);
    title = new QWidget(widget);
    title->setObjectName("title");
    title->setGeometry(75, 0, 1180, 45);
    title->setStyleSheet("#title{background-color: rgba(5, 0, 3, 178);}");
    label = roomLabel(title, "label", QRect(0, 0, 270, 45), "border-image: url(:/newLauncher/gameroom/title.png);");
    exitButton = new CWSimpleButton(title);
    exitButton->setObjectName("exitButton");
    exitButton->setGeometry(1140, 10, 24, 24);
    exitButton->setCursor(Qt::PointingHandCursor);
    exitButton->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    startButton = new CWGeneralButton(widget);
    startButton->setObjectName("startButton");
    startButton->setGeometry(1128, 536, 136, 35);
    inviteButton = new CWGeneralButton(widget);
    inviteButton->setObjectName("inviteButton");
    inviteButton->setGeometry(978, 536, 136, 35);
    mid1 = new QWidget(widget);
    mid1->setObjectName("mid1");
    mid1->setGeometry(419, 52, 491, 320);
    mid1->setStyleSheet("#mid1{background-color: rgba(5, 0, 3, 140);}");
    gameMap = new QWidget(mid1);
    gameMap->setObjectName("gameMap");
    gameMap->setGeometry(0, 0, 481, 203);
    gameMap->setStyleSheet("#gameMap { border-image: url(:/newLauncher/gameroom/map001.jpg); }");
    spectatorTitle = roomLabel(mid1, "spectatorTitle", QRect(10, 210, 61, 32),
                               "font: 16px \"Microsoft YaHei\";\ncolor: #bbbbbb;");
    joinAsSpectator = new CWSimpleButton(mid1);
    joinAsSpectator->setObjectName("joinAsSpectator");
    joinAsSpectator->setGeometry(80, 219, 18, 18);
    joinAsSpectator->setCursor(Qt::PointingHandCursor);
    joinAsSpectator->setStyleSheet("border-image: url(:/newLauncher/buttons/add.jpg);\nbackground: transparent;");
    specTable = new CWWidgetSpectatorTable(mid1);
    specTable->setObjectName("specTable");
    specTable->setGeometry(10, 250, 471, 50);
    // Lies over the joinAsSpectator button: x 65 to 155 here, x 80 to 97 there. initRoom therefore
    // shows one and hides the other.
    noSpect = roomLabel(mid1, "noSpect", QRect(65, 211, 91, 32), "font: 14px \"Microsoft YaHei\";\ncolor: #bbbbbb;");
    label->setText(QString());
    spectatorTitle->setText(QCoreApplication::translate("WidgetCustomGame", "观 众："));
    noSpect->setText(QCoreApplication::translate("WidgetCustomGame", "不允许观战"));
}

// Name and account id come straight from the chat entry; the other fields are read by the chatuser
// helpers from the user record, so fillUserInfo has to run before them.
RoomMemberInfo RoomMemberInfo::from(const Data::Protocol::ChatClientInfo& player)
{
    // The chat entry keeps the wire order; the user record names its fields once.
    Data::UserBasicInfo user;
    UISvcChat::fillUserInfo(player, user);
    RoomMemberInfo m;
    m.nickname = player.name;
    m.iconId = chatuser::iconId(user);
    m.accountId = player.accountId;
    m.medalLevel = chatuser::medalLevel(user);
    m.zuIdentifier = chatuser::zuIdentifier(user);
    m.praiseCount = chatuser::praiseCount(user);
    return m;
}

UserIdentifierInfo RoomMemberInfo::identity() const
{
    UserIdentifierInfo info;
    // These are pointers into this record's strings. Use the result while the record is still in
    // m_members and unchanged, as the callers do by passing it straight to setState.
    info.setNickname(nickname.c_str())
        .setIconId(iconId.c_str())
        .setMedalLevel(medalLevel)
        .setZuIdentifier(zuIdentifier)
        .setPraiseCount(praiseCount);
    return info;
}

CWWidgetCustomGame::CWWidgetCustomGame(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetCustomGame)
{
    // Must come first: everything below, resetRoom included, reaches the widgets through m_ui.
    m_ui->setupUi(this);
    m_ui->exitButton->applyPreset(0, 1);
    m_ui->joinAsSpectator->applyPreset(0, 1);
    m_ui->startButton->setupButton(":/newLauncher/buttons/start_idel.png", ":/newLauncher/buttons/start_disable.jpg", false);
    m_ui->inviteButton->setupButton(":/newLauncher/buttons/invite_friend.png", ":/newLauncher/buttons/invite_dis.png", true);

    // Pointers to the member pointers let one loop build both sides and still fill the four named
    // members.
    QWidget** panels[2] = {&m_leftPanel, &m_rightPanel};
    QVBoxLayout** layouts[2] = {&m_leftLayout, &m_rightLayout};
    for (int side = 0; side < 2; ++side) {
        QWidget* panel = new QWidget(m_ui->widget);
        panel->setObjectName(side == 0 ? "leftPanel" : "rightPanel");
        // The left panel spans x 75 to 410 and the right one starts at 919, which leaves the
        // middle free for mid1 at 419 to 909.
        panel->setGeometry(side == 0 ? 75 : 919, 52, 336, 480);
        QVBoxLayout* layout = new QVBoxLayout(panel);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        // Side 0 makes cards 0 to 4, side 1 cards 5 to 9. The index given to the card comes back
        // in joinBtnClicked, so it must stay equal to its position in m_cards.
        for (int i = side * 5; i < side * 5 + 5; ++i) {
            m_cards[i] = new CWWidgetPlayerCard(panel, i);
            layout->addWidget(m_cards[i]);
        }
        *panels[side] = panel;
        *layouts[side] = layout;
    }

    connect(m_ui->joinAsSpectator, SIGNAL(clicked()), this, SLOT(joinSpectatorClicked()));
    connect(m_ui->specTable, SIGNAL(spectatorKicked(unsigned char, unsigned char)), this,
            SLOT(kickPlayer(unsigned char, unsigned char)));
    connect(m_ui->inviteButton, SIGNAL(clicked()), this, SLOT(invite()));
    connect(m_ui->startButton, SIGNAL(clicked()), this, SLOT(start()));
    connect(m_ui->exitButton, SIGNAL(clicked()), this, SLOT(onClosed()));
    connect(UISignals::instance(), SIGNAL(hideSpectatorWaitingPromptSig()), this, SLOT(onHideSpectatorWaiting()));
    for (CWWidgetPlayerCard* c : m_cards) {
        // Start depends on how both teams are filled, so a change in one card recounts them all.
        connect(c, SIGNAL(currentChanged(int)), this, SLOT(activeStartBtn()));
        connect(c, SIGNAL(joinBtnClicked(int)), this, SLOT(joinBtnClicked(int)));
        connect(c, SIGNAL(playerKicked(unsigned char, unsigned char)), this, SLOT(kickPlayer(unsigned char, unsigned char)));
    }
    m_ui->chat->hide();
    // Runs last because it empties all ten cards and the spectator table, which must exist by
    // then.
    resetRoom();
}

CWWidgetCustomGame::~CWWidgetCustomGame()
{
    // The dialog usually belongs to the main window, so it would not go away with this page. If
    // its owner has already deleted it, the QPointer is null and the delete does nothing.
    delete m_spectatorWaitDialog.data();
}

// ---- room events --------------------------------------------------------------------------------

void CWWidgetCustomGame::applyRole(bool asInvitee)
{
    // An invitee only gets InRoom. Since the bits are replaced, an earlier RoomHost bit does not
    // survive.
    setRole(asInvitee ? PlayerRole::InRoom : PlayerRole::InRoom | PlayerRole::RoomHost);
    for (CWWidgetPlayerCard* c : m_cards)
        c->applyRole(asInvitee);
    const QPoint startAt = m_ui->startButton->pos();
    if (!asInvitee) {
        // Enabled here without counting seats; slot calls activeStartBtn right afterwards to bring
        // the button in line with the teams.
        m_ui->startButton->setEnabled(true);
        // Measured from the start button, so repeated calls do not drift: with start at x 1128 the
        // invite button lands at 978, its place in setupUi. An invitee sees no start button, and
        // invite takes its place.
        m_ui->inviteButton->move(startAt.x() - 150, startAt.y());
        m_ui->startButton->show();
        m_ui->specTable->setKickHiddenAll(false);
    } else {
        m_ui->startButton->setEnabled(false);
        m_ui->inviteButton->move(startAt);
        m_ui->startButton->hide();
        m_ui->specTable->setKickHiddenAll(true);
    }
}

void CWWidgetCustomGame::initRoom(boost::shared_ptr<void> room)
{
    // Runs before the null check, so a missing record leaves an empty room rather than the
    // previous one. It also fills m_selfName, which the loop needs to find the own entry.
    resetRoom();
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet* r =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet*>(room.get());
    if (!r)
        return;
    const bool spectators = r->spectatorLimit != 0;
    m_ui->joinAsSpectator->setVisible(spectators);
    m_ui->specTable->setVisible(spectators);
    m_ui->noSpect->setVisible(!spectators);
    // Read from the shared role, not from the record, so the role has to be set before the room is
    // filled.
    const bool host = isHost();
    // The count is the server's claim; only the entries present are read.
    const std::size_t n = std::min<std::size_t>(r->playerCount, r->players.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Data::Protocol::GameLobbyRoomPlayer& p = r->players[i];
        if (p.player.name == m_selfName) {
            m_ownTeam = p.team;
            m_ownSlot = p.slot;
            // The player already watches, so there is nothing left to join.
            if (p.team == 2)
                m_ui->joinAsSpectator->hide();
        }
        // Stored before the card is filled, because identity() lends out the stored record's
        // texts.
        m_members.emplace_back(new RoomMemberInfo(RoomMemberInfo::from(p.player)));
        const RoomMemberInfo& member = *m_members.back();
        if (p.team == 2) {
            m_ui->specTable->addSpectator(p.player.name, p.slot);
            if (host)
                m_ui->specTable->setKickHiddenFor(p.slot, true);
        } else if (CWWidgetPlayerCard* c = cardAt(p.team, p.slot)) {
            c->setState(1, member.identity());
            if (host)
                c->setKickHidden(true);
        }
        // hostSeat is a flat number, team times five plus slot. Team 0 slot 3 gives 3, team 1 slot
        // 2 gives 7, and the first spectator place would be 10.
        if (unsigned(p.team) * kCustomGameTeamSlots + p.slot == r->hostSeat)
            m_hostName = p.player.name;
    }
    // Waits for the end of the loop, since the host may be listed after players whose cards are
    // already filled.
    markHost();
    setMap(r->mapKey);
}

// Seats a newcomer in four steps: check the place, clear the player's earlier places, remove
// whoever holds the target place, then store the record and show it. Records with a kind other
// than 0 are ignored.
void CWWidgetCustomGame::join(boost::shared_ptr<void> record)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet* r =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet*>(record.get());
    if (!r || r->kind != 0)
        return;
    const std::string& name = r->user.name;
    // Null both for a spectator and for a place that does not exist; the team check below tells
    // the two apart.
    CWWidgetPlayerCard* card = r->team == 2 ? nullptr : cardAt(r->team, r->slot);
    // A place outside the room seats nobody, so nobody is kept for it.
    if (r->team != 2 && !card)
        return;
    // The server may repeat a join, or announce one whose leave never came: one place per player
    // and one player per place, so repeats cannot grow the list or the spectator table.
    for (CWWidgetPlayerCard* c : m_cards)
        if (c != card && c->nickname() == name)
            c->setState(0, UserIdentifierInfo());
    m_ui->specTable->removeSpectatorByName(name);
    // Read after the player's own old entries are gone. Anyone still found here is a different
    // player or a repeat on the same card, and his member record goes too.
    const std::string holder = card ? card->nickname() : m_ui->specTable->removeSpectatorBySlot(r->slot);
    if (!holder.empty())
        removeMemberByName(holder);
    // Clears any older record of the newcomer, so the list holds one entry under this name once
    // the new one is added.
    removeMemberByName(name);
    m_members.emplace_back(new RoomMemberInfo(RoomMemberInfo::from(r->user)));
    if (card) {
        card->setState(1, m_members.back()->identity());
        // The card may still carry the host mark of its previous holder.
        card->setHost(false);
    } else {
        m_ui->specTable->addSpectator(name, r->slot);
    }
}

// Empties the place by team and slot but drops the member by nickname, so the packet has to carry
// both.
void CWWidgetCustomGame::left(boost::shared_ptr<void> record)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet* r =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet*>(record.get());
    if (!r)
        return;
    // The own departure goes through quit.
    if (r->team == m_ownTeam && r->slot == m_ownSlot)
        return;
    if (r->team == 2) {
        m_ui->specTable->removeSpectatorBySlot(r->slot);
    } else if (CWWidgetPlayerCard* c = cardAt(r->team, r->slot)) {
        c->setState(0, UserIdentifierInfo());
        c->setHost(false);
    }
    removeMemberByName(r->nickname);
}

// Handles two kinds of update: a new host, which moves nobody and returns early, and a move of one
// player to another place.
void CWWidgetCustomGame::slot(boost::shared_ptr<void> record)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet* r =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet*>(record.get());
    if (!r)
        return;
    const std::string& nickname = r->text1;
    // The third byte names the new host in a room's update.
    if (r->byte1 != 0) {
        // An unset own place (0xFF) never matches a place the server names.
        const bool mine = m_ownTeam != 0xFF && r->team == m_ownTeam && r->slot == m_ownSlot;
        // Only the RoomHost bit is touched here, so InRoom stays as it was.
        const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
        if (role) {
            if (mine)
                role->add(PlayerRole::RoomHost);
            else
                role->remove(PlayerRole::RoomHost);
        }
        // Asks the role again after the change above, so the branch runs for a player who has just
        // become host.
        if (isHost()) {
            applyRole(false);
            activeStartBtn();
            hideOwnKick();
        }
        // Has to be set before markHost, which compares each card with this name.
        m_hostName = nickname;
        markHost();
        return;
    }

    // The old place is searched by name, because the packet's team and slot are used for the new
    // one.
    CWWidgetPlayerCard* from = nullptr;
    for (CWWidgetPlayerCard* c : m_cards)
        if (c->nickname() == nickname) {
            from = c;
            break;
        }
    // The old place is emptied before the new one is filled. If both are the same card, this order
    // leaves the player seated.
    if (from)
        from->setState(0, UserIdentifierInfo());
    else
        m_ui->specTable->removeSpectatorByName(nickname);

    if (r->team == 2) {
        // As for a seat: only a player the room lists moves, and a place holds one spectator, so
        // moves cannot grow the table.
        if (!findMemberByName(nickname))
            return;
        // Removes any spectator already shown in that slot before the moved player takes it.
        m_ui->specTable->removeSpectatorBySlot(r->slot);
        m_ui->specTable->addSpectator(nickname, r->slot);
    } else if (CWWidgetPlayerCard* to = cardAt(r->team, r->slot)) {
        // The packet's nickname alone cannot fill a card; icon, medal level and the rest come from
        // the record kept since the player entered.
        const RoomMemberInfo* member = findMemberByName(nickname);
        if (!member)
            return;
        to->setState(1, member->identity());
    }

    if (!m_selfName.empty() && nickname == m_selfName) {
        const bool host = isHost();
        // Uses m_ownTeam and m_ownSlot while they still name the old place. The next holder of
        // that card must be kickable, so its kick button comes back; hideOwnKick hides the one at
        // the new place. From a spectator place cardAt gives null and no card changes.
        if (host)
            if (CWWidgetPlayerCard* old = cardAt(m_ownTeam, m_ownSlot))
                old->setKickHidden(false);
        // Leaving the spectators makes the way back available again, so this too needs the old
        // team value.
        if (m_ownTeam == 2 && r->team != 2)
            m_ui->joinAsSpectator->show();
        m_ownTeam = r->team;
        m_ownSlot = r->slot;
        if (host)
            hideOwnKick();
        if (r->team == 2)
            m_ui->joinAsSpectator->hide();
    }
    // The mark belongs to a name, not a seat, so it is worked out again for all cards after a
    // move.
    markHost();
}

void CWWidgetCustomGame::markHost()
{
    // The empty check matters: without it an unknown host would match a card that has no nickname.
    for (CWWidgetPlayerCard* c : m_cards)
        c->setHost(!m_hostName.empty() && c->nickname() == m_hostName);
    m_ui->specTable->setMaster(m_hostName);
}

void CWWidgetCustomGame::resetRoom()
{
    // 0xFF is outside both teams and is not the spectator team, so cardAt returns null and
    // hideOwnKick does nothing until a place is known.
    m_ownTeam = 0xFF;
    m_ownSlot = 0xFF;
    // Fetched once and then kept across rooms. If the chat state is not there yet, the next reset
    // tries again.
    if (m_selfName.empty())
        if (const boost::shared_ptr<Data::ChatStructure> chat = uiChatState())
            m_selfName = chat->getSelfName();
    m_ui->startButton->setEnabled(false);
    for (int i = 0; i < 10; ++i) {
        m_cards[i]->setState(0, UserIdentifierInfo());
        // Cards 5 to 9 belong to the right side.
        m_cards[i]->setSide(i >= 5);
    }
    m_ui->specTable->clearSpectators();
    if (m_spectatorWaitDialog)
        m_spectatorWaitDialog->hide();
    m_ui->joinAsSpectator->hide();
    m_ui->specTable->hide();
    m_ui->noSpect->show();
    m_hostName.clear();
    clearMembers();
}

void CWWidgetCustomGame::activeStartBtn()
{
    // Five players against none is not enough; one on each side is.
    m_ui->startButton->setEnabled(occupiedSlots(0) > 0 && occupiedSlots(1) > 0);
}

// Counts cards whose current index is not 0. Team 1 covers cards 5 to 9; other team numbers, the
// spectators' 2 included, give 0 and keep the index inside the array.
int CWWidgetCustomGame::occupiedSlots(int team) const
{
    if (team < 0 || team > 1)
        return 0;
    int n = 0;
    for (int i = team * 5; i < team * 5 + 5; ++i)
        if (m_cards[i]->currentIndex() != 0)
            ++n;
    return n;
}

void CWWidgetCustomGame::setMap(std::string mapKey)
{
    // The match is exact; any other key, an empty one included, shows map001.
    m_ui->gameMap->setStyleSheet(mapKey == "duskhollow"
                                     ? "#gameMap { border-image: url(:/newLauncher/gameroom/map002.jpg); }"
                                     : "#gameMap { border-image: url(:/newLauncher/gameroom/map001.jpg); }");
}

// Creates the dialog on first use and shows the same one again later. Rejecting it gives up the
// wait through quitSpectator.
void CWWidgetCustomGame::showSpectatorWaiting()
{
    if (!m_spectatorWaitDialog) {
        const LobbyHost* host = LobbyHost::installed();
        QWidget* owner = host && host->mainWindow() ? host->mainWindow() : window();
        m_spectatorWaitDialog = new CWDialogGeneral(owner, SingletonT<UITranslation>::getInstance()->spectatorWaitText, 1, 0);
        connect(m_spectatorWaitDialog.data(), SIGNAL(rejected()), this, SLOT(quitSpectator()));
    }
    m_spectatorWaitDialog->show();
}

void CWWidgetCustomGame::onHideSpectatorWaiting()
{
    if (m_spectatorWaitDialog)
        m_spectatorWaitDialog->hide();
}

// ---- the player's actions -----------------------------------------------------------------------

void CWWidgetCustomGame::joinBtnClicked(int index)
{
    // Reverses the card numbering: index 7 becomes team 1, slot 2.
    changeSlot(static_cast<unsigned char>(index / 5), static_cast<unsigned char>(index % 5));
}

void CWWidgetCustomGame::joinSpectatorClicked()
{
    // Seat 255: the server chooses.
    changeSlot(2, 255);
}

void CWWidgetCustomGame::changeSlot(unsigned char team, unsigned char slot)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet> p(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet);
    p->team = team;
    p->slot = slot;
    Msg::PublicRoom::Ui2UilogicChangeSlot(p, kPath, __LINE__, "CWWidgetCustomGame::changeSlot");
}

// Serves the cards and the spectator table alike; the team number, 2 for spectators, tells them
// apart.
void CWWidgetCustomGame::kickPlayer(unsigned char team, unsigned char slot)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_KICK_Packet> p(new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_KICK_Packet);
    p->team = team;
    p->slot = slot;
    Msg::PublicRoom::Ui2UilogicKickPlayer(p, kPath, __LINE__, "CWWidgetCustomGame::kickPlayer");
}

// Gives up the role first, then reports the own name and place. m_ownTeam and m_ownSlot keep their
// values until resetRoom, so left still recognises the own departure and skips it.
void CWWidgetCustomGame::quit()
{
    if (m_spectatorWaitDialog)
        m_spectatorWaitDialog->hide();
    setRole(0);
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet> p(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet);
    p->nickname = m_selfName;
    p->team = m_ownTeam;
    p->slot = m_ownSlot;
    Msg::PublicRoom::Ui2UilogicPlayerQuit(p, kPath, __LINE__, "CWWidgetCustomGame::quit");
}

// Unlike quit, this sends no name or place.
void CWWidgetCustomGame::quitSpectator()
{
    setRole(0);
    Msg::PublicRoom::Ui2UilogicSpectatorQuit(kPath, __LINE__, "CWWidgetCustomGame::quitSpectator");
}

void CWWidgetCustomGame::start()
{
    UISignals::instance()->closeTeamHint();
    Msg::PublicRoom::Ui2UilogicClientsReady(kPath, __LINE__, "CWWidgetCustomGame::start");
}

void CWWidgetCustomGame::invite()
{
    // Holds every member's name, spectators and the player himself included.
    std::vector<std::string> names;
    names.reserve(m_members.size());
    for (const std::unique_ptr<RoomMemberInfo>& m : m_members)
        names.push_back(m->nickname);
    if (LobbyHost* host = LobbyHost::installed())
        host->matchWindowSlots().on_CustomGame_InviteButton_Clicked(names);
}

// Only passes the click on; the role and the room contents are not changed here.
void CWWidgetCustomGame::onClosed()
{
    UISignals::instance()->closeTeamHint();
    if (LobbyHost* host = LobbyHost::installed())
        host->matchWindowSlots().on_CustomGame_ExitButton_Clicked();
}

// ---- members ------------------------------------------------------------------------------------

RoomMemberInfo* CWWidgetCustomGame::findMemberByName(const std::string& nickname)
{
    for (const std::unique_ptr<RoomMemberInfo>& m : m_members)
        if (m->nickname == nickname)
            return m.get();
    return nullptr;
}

void CWWidgetCustomGame::removeMemberByName(const std::string& nickname)
{
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        if ((*it)->nickname == nickname) {
            // erase invalidates the iterator, so the loop has to end here; only the first match
            // goes.
            m_members.erase(it);
            return;
        }
}

void CWWidgetCustomGame::clearMembers()
{
    m_members.clear();
}

bool CWWidgetCustomGame::isHost() const
{
    // Goes by the shared role, not by m_hostName, which only drives the mark.
    return roleHas(PlayerRole::RoomHost);
}

CWWidgetPlayerCard* CWWidgetCustomGame::cardAt(unsigned team, unsigned slot) const
{
    // Team 1, slot 2 gives card 7. Team 2 and the unset 0xFF give null, so callers must check the
    // result.
    return team < 2 && slot < kCustomGameTeamSlots ? m_cards[team * kCustomGameTeamSlots + slot] : nullptr;
}

// Keeps the host from being offered a kick on himself, whether he sits in a team or watches.
void CWWidgetCustomGame::hideOwnKick()
{
    if (m_ownTeam == 2)
        m_ui->specTable->setKickHiddenFor(m_ownSlot, true);
    else if (CWWidgetPlayerCard* own = cardAt(m_ownTeam, m_ownSlot))
        own->setKickHidden(true);
}
