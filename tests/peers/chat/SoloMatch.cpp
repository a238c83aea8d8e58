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
const uint16_t kGroupInvite = 0x0C0D;
const uint16_t kChannelSend = 0x0003;

const uint8_t kGroupCreated = 0;
const uint8_t kGroupJoined = 3;
// Account ids of the players who accept an invitation.
const uint32_t kFirstGuestId = 9001;

// The text of a payload up to its NUL, and where the next field starts.
std::string textAt(const std::vector<char>& payload, size_t& at)
{
    std::string text;
    while (at < payload.size() && payload[at] != 0)
        text.push_back(payload[at++]);
    ++at;
    return text;
}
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
        std::lock_guard<std::mutex> lock(mutex_);
        members_ = {Member{setup_.accountId, setup_.nickname}};
        out.push_back(groupFrame(kGroupCreated, setup_.accountId));
        break;
    }
    case kGroupInvite:
    {
        size_t at = 0;
        const std::string name = textAt(payload, at);
        std::lock_guard<std::mutex> lock(mutex_);
        if (members_.empty() || members_.size() >= 5 || name.empty())
            break;
        bool present = false;
        for (const Member& m : members_)
            present = present || m.nickname == name;
        if (present)
            break;
        const uint32_t id = kFirstGuestId + uint32_t(members_.size()) - 1;
        members_.push_back(Member{id, name});
        out.push_back(groupFrame(kGroupJoined, id));
        break;
    }
    case kChannelSend:
    {
        size_t at = 0;
        const std::string text = textAt(payload, at);
        uint32_t channel = 0;
        for (int k = 0; k < 4 && at + k < payload.size(); ++k)
            channel |= uint32_t(static_cast<unsigned char>(payload[at + k])) << (8 * k);
        std::lock_guard<std::mutex> lock(mutex_);
        // The lobby shows the player's own line itself: the answer comes from the last who joined.
        if (members_.size() > 1)
            out.push_back(FakeChatServer::frame(kChannelMsg, channelMsg(members_.back().accountId, channel, text)));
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

std::vector<char> SoloMatch::groupFrame(uint8_t type, uint32_t subject) const
{
    using namespace chat;
    GroupUpdate group;
    group.type = type;
    group.subject = subject;
    group.creator = setup_.accountId;
    group.map = setup_.map;
    for (size_t i = 0; i < members_.size(); ++i)
    {
        GroupMember m;
        m.accountId = members_[i].accountId;
        m.nickname = members_[i].nickname;
        m.byteA = static_cast<uint8_t>(i); // the slot
        group.members.push_back(m);
    }
    return FakeChatServer::frame(kTmmGroupUpdate, groupUpdate(group));
}

std::vector<std::string> SoloMatch::members() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const Member& m : members_)
        names.push_back(m.nickname);
    return names;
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
