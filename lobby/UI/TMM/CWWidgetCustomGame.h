#pragma once
// The custom game room page: two teams of five seats, the spectators, the map, the start, invite
// and exit buttons. The room events of the logic core fill it; the player's actions leave it as
// room requests on the bus, and no card changes until the server's event comes back.
#include <QPointer>
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <list>
#include <memory>
#include <string>

#include "Data/ZuIdentifier.h"

class QLabel;
class QVBoxLayout;
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetPlayerCard;
class CWWidgetSpectatorTable;
class CWWidgetTeamChat;
struct UserIdentifierInfo;
namespace Data {
namespace Protocol {
struct ChatClientInfo;
}
} // namespace Data

namespace Ui {
struct WidgetCustomGame
{
    QWidget* widget = nullptr;
    CWWidgetTeamChat* chat = nullptr;
    QWidget* title = nullptr;
    QLabel* label = nullptr;
    CWSimpleButton* exitButton = nullptr;
    CWGeneralButton* startButton = nullptr;
    CWGeneralButton* inviteButton = nullptr;
    QWidget* mid1 = nullptr;
    QWidget* gameMap = nullptr;
    QLabel* spectatorTitle = nullptr;
    CWSimpleButton* joinAsSpectator = nullptr;
    CWWidgetSpectatorTable* specTable = nullptr;
    QLabel* noSpect = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// Everybody in the room, players and spectators, as the room record named them.
struct RoomMemberInfo
{
    std::string nickname;
    std::string iconId;
    uint32_t accountId = 0;
    int32_t medalLevel = 0;
    Data::ZuIdentifier zuIdentifier;
    int32_t praiseCount = 0;

    static RoomMemberInfo from(const Data::Protocol::ChatClientInfo& player);
    // Borrows this record's texts.
    UserIdentifierInfo identity() const;
};

// GUI thread.
class CWWidgetCustomGame : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCustomGame(QWidget* parent = nullptr);
    ~CWWidgetCustomGame() override;

    void applyRole(bool asInvitee);
    // A NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.
    void initRoom(boost::shared_ptr<void> room);
    void showSpectatorWaiting();
    void changeSlot(unsigned char team, unsigned char slot);
    int occupiedSlots(int team) const;
    void resetRoom();
    void markHost();

    RoomMemberInfo* findMemberByName(const std::string& nickname);
    void removeMemberByName(const std::string& nickname);
    void clearMembers();

    const Ui::WidgetCustomGame& form() const { return *m_ui; }
    CWWidgetPlayerCard* card(int index) const { return m_cards[index]; }
    unsigned char ownTeam() const { return m_ownTeam; }
    unsigned char ownSlot() const { return m_ownSlot; }
    const std::string& hostName() const { return m_hostName; }
    std::size_t memberCount() const { return m_members.size(); }
    CWDialogGeneral* spectatorWaitDialog() const { return m_spectatorWaitDialog; }

public slots:
    void setMap(std::string mapKey);
    // A NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet.
    void join(boost::shared_ptr<void> record);
    // A NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.
    void left(boost::shared_ptr<void> record);
    // A NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet with its room flag set.
    void slot(boost::shared_ptr<void> record);
    void quit();
    void onClosed();
    void onHideSpectatorWaiting();
    void activeStartBtn();

private slots:
    void joinBtnClicked(int index);
    void invite();
    void start();
    void joinSpectatorClicked();
    void kickPlayer(unsigned char team, unsigned char slot);
    void quitSpectator();

private:
    bool isHost() const;
    // The card of a place, or null for a place outside the two teams.
    CWWidgetPlayerCard* cardAt(unsigned team, unsigned slot) const;
    void hideOwnKick();

    std::unique_ptr<Ui::WidgetCustomGame> m_ui;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_rightPanel = nullptr;
    QVBoxLayout* m_leftLayout = nullptr;
    QVBoxLayout* m_rightLayout = nullptr;
    CWWidgetPlayerCard* m_cards[10] = {};
    QPointer<CWDialogGeneral> m_spectatorWaitDialog;
    unsigned char m_ownTeam = 0xFF;
    unsigned char m_ownSlot = 0xFF;
    std::string m_selfName;
    std::string m_hostName;
    std::list<std::unique_ptr<RoomMemberInfo>> m_members;
};
