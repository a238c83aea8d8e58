/*
 * Turns each lobby frame into the list of frames that answer it, keeping the group, the hero pick
 * and the running match between calls. A match goes from group create through an optional
 * invitation to the ready, the hero select and the hero-pick ready that launches it; a request
 * that does not fit the present state gets an empty list. The frames of a match found either go
 * out with the answer or wait in held_ for releaseMatchFound. The public methods lock mutex_,
 * while the private helpers count on the caller holding it.
 */
#include "TeamMatch.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"

namespace peers {

namespace {

// The lobby's requests the match answers.
const uint16_t kGroupCreate = 0x0C0A;
const uint16_t kGroupInvite = 0x0C0D;
const uint16_t kGroupReady = 0x0D05;
const uint16_t kGroupLeave = 0x0C0C;
const uint16_t kGroupKick = 0x0D00;
const uint16_t kLeaveQueue = 0x0D02;
const uint16_t kSetBot = 0x0E07;
const uint16_t kHeroSelect = 0x0C10;
const uint16_t kHeroPickReady = 0x0C11;
const uint16_t kLastKnownServerRequest = 0x000A;
const uint16_t kChannelSend = 0x0003;
const uint16_t kRematch = 0x0C20;

// The first five go out as the type of a group update, kQueueTime as the type of a queue update.
// kBuddySlot is also the buddy's index in members_, since the player is put in first.
const uint8_t kGroupCreated = 0;
const uint8_t kGroupChanged = 1;
const uint8_t kGroupJoined = 3;
const uint8_t kGroupLeft = 4;
const uint8_t kGroupKicked = 5;
const uint8_t kQueueTime = 11;
const uint8_t kBuddySlot = 1;

// The text of a payload up to its NUL, and where the next field starts; false when no NUL ends it.
bool textAt(const std::vector<char>& payload, size_t& at, std::string* text)
{
    text->clear();
    while (at < payload.size() && payload[at] != 0)
        text->push_back(payload[at++]);
    // Running out of bytes means that no NUL was found: text then holds everything read, but the
    // caller must not use it as a whole field.
    if (at >= payload.size())
        return false;
    ++at;
    return true;
}

} // namespace

std::vector<std::vector<char>> TeamMatch::answer(const std::vector<char>& frame)
{
    using namespace chat;
    const uint16_t command = FakeChatServer::commandOf(frame);
    const std::vector<char> payload = FakeChatServer::payloadOf(frame);
    const SoloMatch::Setup& self = setup_.player;
    std::vector<std::vector<char>> out;
    // Held for the whole answer, so another thread sees the state before or after a request, not
    // halfway through it. The mutex is not recursive: nothing called from here may lock it again.
    std::lock_guard<std::mutex> lock(mutex_);
    switch (command)
    {
    case kGroupCreate:
        members_ = {Member{self.accountId, self.nickname}};
        // The settings start afresh so that nothing of an earlier group carries over. The map goes
        // in before readCreate, so whatever the request stores comes last.
        settings_ = GroupSettings();
        settings_.map = self.map;
        settings_.readCreate(payload);
        picking_ = false;
        held_.clear();
        out.push_back(groupFrame(kGroupCreated, self.accountId));
        break;
    case kGroupLeave:
        // The player's own leave update; the group, led by the player, ends with it.
        if (members_.empty())
            break;
        // The player goes out before the frame is built, because groupFrame lists members_ as it
        // stands: with the buddy in the group, the update names him alone. Only then is the rest
        // cleared.
        members_.erase(members_.begin());
        out.push_back(groupFrame(kGroupLeft, self.accountId));
        members_.clear();
        picking_ = false;
        held_.clear();
        break;
    case kGroupKick:
        // Only the buddy's slot is there to kick: announced, then the group as it now stands.
        if (payload.size() != 1 || payload[0] != kBuddySlot || members_.size() != 2 || picking_)
            break;
        // With exactly two members the last one is the buddy, so both frames below list the player
        // alone.
        members_.pop_back();
        out.push_back(groupFrame(kGroupKicked, setup_.buddyId));
        out.push_back(groupFrame(kGroupChanged, setup_.buddyId));
        break;
    case kLeaveQueue:
        // Out of the queue before the match is found: a held match found is not sent.
        if (members_.empty())
            break;
        // Held frames mean that the lobby has not heard of the match, so the pick is called off
        // with them. Once they have gone out held_ is empty and the pick goes on.
        if (!held_.empty())
            picking_ = false;
        held_.clear();
        out.push_back(FakeChatServer::frame(kTmmLeaveQueue));
        break;
    case kSetBot:
        // Only the length and the closing zero byte are checked; the payload goes back unchanged.
        if (!members_.empty() && payload.size() >= 3 && payload.back() == 0)
            out.push_back(FakeChatServer::frame(kTmmBotGroupUpdate, payload));
        break;
    case kGroupInvite:
    {
        size_t at = 0;
        std::string name;
        // Only the buddy is there to accept, once, into a group of the player's.
        if (!textAt(payload, at, &name) || name != setup_.buddy || members_.size() != 1)
            break;
        members_.push_back(Member{setup_.buddyId, setup_.buddy});
        // The join is announced, then the group as it now stands follows.
        out.push_back(groupFrame(kGroupJoined, setup_.buddyId));
        out.push_back(groupFrame(kGroupChanged, setup_.buddyId));
        break;
    }
    case kRematch:
        // The group that played comes back, ready to queue again; a group that ended does not.
        if (members_.empty())
            break;
        picking_ = false;
        held_.clear();
        // Built from the members and settings kept since the group was queued, so no new create is
        // needed before the next ready.
        out = rematchFrames(self.accountId, settings_, pairs(), self.icons);
        break;
    case kChannelSend:
    {
        size_t at = 0;
        std::string text;
        // After the text, at stands behind its NUL and four bytes must remain: "hi" with its NUL
        // leaves at on 3, so the payload needs at least 7 bytes.
        if (!textAt(payload, at, &text) || members_.size() < 2 || at + 4 > payload.size())
            break;
        uint32_t channel = 0;
        // Lowest byte first: 34 12 00 00 gives 0x1234. Without the unsigned cast a byte of 0x80 or
        // more could be sign-extended and set the higher bits as well.
        for (int k = 0; k < 4; ++k)
            channel |= uint32_t(static_cast<unsigned char>(payload[at + k])) << (8 * k);
        // The player's own text comes back on the same channel with the buddy as its sender.
        out.push_back(FakeChatServer::frame(kChannelMsg, channelMsg(setup_.buddyId, channel, text)));
        break;
    }
    case kGroupReady:
    {
        // The buddy is ready from the start: the creator's ready queues the team of two. A group
        // of the player alone (a solo queue, a match against bots) is queued as well, and
        // plays without the buddy.
        if (payload.empty() || payload[0] != 1 || members_.empty() || members_.size() > 2)
            break;
        // Fixed here for the whole match: an invitation accepted during the pick changes members_,
        // but not who is launched.
        buddyPlays_ = members_.size() == 2;
        againstBots_ = settings_.groupKind == 3;
        out.push_back(FakeChatServer::frame(kTmmJoinQueue));
        out.push_back(FakeChatServer::frame(kTmmQueueUpdate, queueUpdate(kQueueTime, self.queueSeconds)));
        std::vector<std::vector<char>> queued;
        // Sets the two queue frames aside, so that out collects only the frames of the match found
        // and these can be held back as one block.
        out.swap(queued);
        LobbyJoined found;
        found.text1 = self.map;
        found.teamSize = 5;
        out.push_back(FakeChatServer::frame(kLobbyJoined, lobbyJoined(found)));
        if (buddyPlays_)
        {
            User buddy;
            buddy.name = setup_.buddy;
            buddy.accountId = setup_.buddyId;
            buddy.status = 1;
            out.push_back(FakeChatServer::frame(kLobbyPlayerJoined, playerJoined(0, kBuddySlot, 0, "", buddy)));
            PlayerUpdate buddyPick;
            buddyPick.slot = kBuddySlot;
            buddyPick.hero = setup_.buddyHero;
            buddyPick.byte1 = 1; // confirmed
            out.push_back(FakeChatServer::frame(kLobbyPlayerUpdate, playerUpdate(buddyPick)));
        }
        pick_.start(self.hero);
        // Set even when the frames are held, so the buddy cannot be kicked from a match already
        // found.
        picking_ = true;
        out.push_back(pick_.frame());
        if (setup_.holdMatchFound)
            held_.swap(out);
        // Queue frames first, then the match found unless it was held, so the lobby sees itself
        // queued before it is seated.
        queued.insert(queued.end(), out.begin(), out.end());
        out.swap(queued);
        break;
    }
    case kHeroSelect:
        // A select that pick_ turns down gets no frame, and outside the pick it is not even tried.
        if (picking_ && pick_.select(payload))
            out.push_back(pick_.frame());
        break;
    case kHeroPickReady:
    {
        if (!picking_)
            break;
        // Cleared first so that a repeated ready is ignored and launches_ counts a match once.
        picking_ = false;
        LaunchGame launch;
        launch.address = self.gameServerAddress;
        launch.port = self.gameServerPort;
        LaunchPlayer player;
        player.first = self.nickname;
        // The hero is taken as it stands, whether or not the player confirmed it.
        player.second = pick_.hero();
        launch.players = {player};
        if (buddyPlays_)
        {
            LaunchPlayer buddy;
            buddy.first = setup_.buddy;
            buddy.second = setup_.buddyHero;
            launch.players.push_back(buddy);
        }
        out.push_back(FakeChatServer::frame(kLaunchGame, launchGame(launch)));
        ++launches_;
        running_ = true;
        break;
    }
    case kLastKnownServerRequest:
        out.push_back(FakeChatServer::frame(kLastKnownServer, running_ ? lastKnownServer(self.gameServerAddress,
                                                                                         self.gameServerPort, 1)
                                                                       : lastKnownServer("", 0, 0)));
        break;
    default:
        break;
    }
    return out;
}

// Takes no lock: it runs inside answer, which already holds mutex_.
std::vector<std::pair<uint32_t, std::string>> TeamMatch::pairs() const
{
    std::vector<std::pair<uint32_t, std::string>> members;
    for (const Member& m : members_)
        members.emplace_back(m.accountId, m.nickname);
    return members;
}

// Shows the group as it is at the call, so members_ has to be changed before the frame is built.
// The creator is the player in each update, whoever the subject is.
std::vector<char> TeamMatch::groupFrame(uint8_t type, uint32_t subject) const
{
    return groupUpdateFrame(type, subject, setup_.player.accountId, settings_, pairs(), setup_.player.icons);
}

std::vector<std::vector<char>> TeamMatch::releaseMatchFound()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::vector<char>> frames;
    // The swap empties held_, so a second call returns nothing; the pick stays open for the hero
    // select that follows.
    frames.swap(held_);
    return frames;
}

std::vector<std::string> TeamMatch::members() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const Member& m : members_)
        names.push_back(m.nickname);
    return names;
}

// The pick outlives the launch and a rematch; it starts over only when the next ready finds a
// match.
std::string TeamMatch::playerHero() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pick_.hero();
}

bool TeamMatch::playerConfirmed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pick_.confirmed();
}

bool TeamMatch::againstBots() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return againstBots_;
}

bool TeamMatch::buddyPlayed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return buddyPlays_;
}

int TeamMatch::launches() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return launches_;
}

bool TeamMatch::matchRunning() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

// Only the running flag falls: the group stays, so a rematch can bring it back.
void TeamMatch::endMatch()
{
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
}

} // namespace peers
