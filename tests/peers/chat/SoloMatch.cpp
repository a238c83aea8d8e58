#include "SoloMatch.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"

namespace peers {

namespace {

// The lobby's requests the match answers.
const uint16_t kGroupCreate = 0x0C0A;
const uint16_t kGroupReady = 0x0D05;
const uint16_t kHeroPickReady = 0x0C11;
const uint16_t kLastKnownServerRequest = 0x000A;

const uint8_t kGroupCreated = 0;
const uint8_t kQueueTime = 11;

} // namespace

std::vector<std::vector<char>> SoloMatch::answer(const std::vector<char>& frame)
{
    using namespace chat;
    const uint16_t command = FakeChatServer::commandOf(frame);
    const std::vector<char> payload = FakeChatServer::payloadOf(frame);
    std::vector<std::vector<char>> out;
    switch (command)
    {
    case kGroupCreate:
    {
        GroupUpdate group;
        group.type = kGroupCreated;
        group.subject = setup_.accountId;
        group.creator = setup_.accountId;
        group.map = setup_.map;
        GroupMember self;
        self.accountId = setup_.accountId;
        self.nickname = setup_.nickname;
        group.members = {self};
        out.push_back(FakeChatServer::frame(kTmmGroupUpdate, groupUpdate(group)));
        break;
    }
    case kGroupReady:
    {
        if (payload.empty() || payload[0] != 1)
            break;
        out.push_back(FakeChatServer::frame(kTmmJoinQueue));
        out.push_back(FakeChatServer::frame(kTmmQueueUpdate, queueUpdate(kQueueTime, setup_.queueSeconds)));
        LobbyJoined found;
        found.text1 = setup_.map;
        found.teamSize = 5;
        out.push_back(FakeChatServer::frame(kLobbyJoined, lobbyJoined(found)));
        PlayerUpdate pick;
        pick.hero = setup_.hero;
        pick.byte1 = 1; // confirmed
        out.push_back(FakeChatServer::frame(kLobbyPlayerUpdate, playerUpdate(pick)));
        break;
    }
    case kHeroPickReady:
    {
        LaunchGame launch;
        launch.address = setup_.gameServerAddress;
        launch.port = setup_.gameServerPort;
        LaunchPlayer self;
        self.first = setup_.nickname;
        self.second = setup_.hero;
        launch.players = {self};
        out.push_back(FakeChatServer::frame(kLaunchGame, launchGame(launch)));
        std::lock_guard<std::mutex> lock(mutex_);
        ++launches_;
        running_ = true;
        break;
    }
    case kLastKnownServerRequest:
    {
        std::lock_guard<std::mutex> lock(mutex_);
        out.push_back(FakeChatServer::frame(
            kLastKnownServer, running_ ? lastKnownServer(setup_.gameServerAddress, setup_.gameServerPort, 1)
                                       : lastKnownServer("", 0, 0)));
        break;
    }
    default:
        break;
    }
    return out;
}

int SoloMatch::launches() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return launches_;
}

bool SoloMatch::matchRunning() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

void SoloMatch::endMatch()
{
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
}

} // namespace peers
