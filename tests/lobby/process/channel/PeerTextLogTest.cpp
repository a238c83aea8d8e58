// Texts a server or another player chose (a game server's address, a teammate's name and hero, a
// kicked member's name) reach the log escaped: a line break in them starts no line of its own.
#include "tmm/ProcessFixture.h"
#include "ChannelPeers.h"
#include "support/LogCapture.h"

#include "Data/ClientInfo.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "Msg/HeroPick.h"
#include "Msg/Reconnect.h"
#include "Msg/Tmm.h"

#include <functional>
#include <string>

using namespace process;

namespace peer_text_log_test {

// Sends texts with a line break inside through the reconnect, hero pick and group update handlers,
// then reads back the captured log. Each case sets its stage and state first, so that its handler
// gets as far as logging the text. The break at the front of this string would start a log line of
// its own if it were written raw.
const std::string kForged = "\n2026-12-18 00:00:00,000 ERROR forged line";

class PeerTextLogTest : public logic2test::ProcessTest
{
};

TEST_F(PeerTextLogTest, PeerTextsReachTheLogWithoutLineBreaks)
{
    struct Case
    {
        const char* what;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"the last known game server",
         [this] {
             goTo(Stage_MainHall);
             Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, VK_HERE);
             boost::shared_ptr<Data::ReconnectStructure> server = boost::make_shared<Data::ReconnectStructure>();
             server->address = "10.0.0.1" + kForged;
             server->port = 7000;
             // This single character is a line break as well, so a field that is not a string is
             // covered too.
             server->value = '\n';
             Msg::Reconnect::ChatCMD_LastKnwonServer_Notify(server, VK_HERE);
         }},
        {"a teammate's hero",
         [this] {
             goTo(Stage_HeroPicking);
             channel_peers::seatTeammate("Mate" + kForged, 900);
             Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet update;
             // Team 1, position 4 is index 1 * 5 + 4 = 9, the slot where the teammate with the
             // forged name was seated.
             update.team = 1;
             update.slot = 4;
             update.heroName = "hero" + kForged;
             update.skinName = "skin\r" + kForged;
             Msg::HeroPick::Lobby_Player_Update_Notify(update, VK_HERE);
         }},
        {"a kicked member",
         [this] {
             goTo(Stage_TeamFinder);
             boost::shared_ptr<Data::ClientInfo> member = boost::make_shared<Data::ClientInfo>();
             member->accountId = "300";
             member->nickname = "Other" + kForged;
             // The update names its subject by account id alone; the nickname comes from this
             // member record.
             DataPool::LogicState::teamfinderState_->members.push_back(member);
             Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet kick;
             kick.updateType = 5;
             kick.subjectAccountId = 300;
             kick.creatorAccountId = 200;
             Msg::Tmm::Tmm_Update_Notify(boost::make_shared<Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet>(kick),
                                         VK_HERE);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that an escaped line from an earlier case cannot satisfy
        // a later one.
        logictest::LogCapture log;
        c.send();
        poll();
        bool escaped = false;
        for (const std::string& line : log.lines())
        {
            EXPECT_EQ(std::string::npos, line.find_first_of("\r\n")) << line;
            // Looks for a backslash followed by the letter n, the escaped form. Without this check
            // the case would also pass if the text were never logged.
            escaped = escaped || line.find("\\n2026-12-18") != std::string::npos;
        }
        EXPECT_TRUE(escaped) << "the text is in the log, escaped";
    }
}

} // namespace peer_text_log_test
