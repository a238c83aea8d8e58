/*
 * Plays the server through one match, from group to launch, with a few pieces of state: members_
 * (empty means no group), settings_, pick_, and the flags picking_ and running_. A create fills
 * the group, and a queue or ready request starts the pick. Hero selects change it, and the
 * pick-ready request turns picking_ into running_ until endMatch. The lobby's frames drive each
 * step through answer, which holds mutex_ while it uses the group, so the accessors can be called
 * from another thread. The free functions build the group frames from plain values and need no
 * match object.
 */
#include "SoloMatch.h"

#include "ChatCommands.h"
#include "FakeChatServer.h"

namespace peers {

namespace {

// The lobby's requests the match answers.
const uint16_t kGroupCreate = 0x0C0A;
const uint16_t kGroupLeave = 0x0C0C;
const uint16_t kGroupKick = 0x0D00;
const uint16_t kGroupReady = 0x0D05;
const uint16_t kJoinQueue = 0x0D01;
const uint16_t kLeaveQueue = 0x0D02;
const uint16_t kSetBot = 0x0E07;
const uint16_t kHeroSelect = 0x0C10;
const uint16_t kHeroPickReady = 0x0C11;
const uint16_t kLastKnownServerRequest = 0x000A;
const uint16_t kGroupInvite = 0x0C0D;
const uint16_t kChannelSend = 0x0003;
const uint16_t kRematch = 0x0C20;

const uint8_t kGroupCreated = 0;
const uint8_t kGroupChanged = 1;
const uint8_t kGroupJoined = 3;
const uint8_t kGroupLeft = 4;
const uint8_t kGroupKicked = 5;
// Account ids of the invited players who are not the player's friends: slot 1 gets the first.
const uint32_t kFirstGuestId = 9901;

// The text of a payload up to its NUL, and where the next field starts.
std::string textAt(const std::vector<char>& payload, size_t& at)
{
    // Without a NUL the text runs to the payload's end and at finishes one past it, so callers
    // compare at with the size before reading on.
    std::string text;
    while (at < payload.size() && payload[at] != 0)
        text.push_back(payload[at++]);
    ++at;
    return text;
}
const uint8_t kQueueTime = 11;

} // namespace

void GroupSettings::readCreate(const std::vector<char>& payload)
{
    // Game version, group kind, map kind, map, modes, regions, then the four option bytes.
    size_t at = 0;
    const auto text = [&](std::string& out) {
        // Both out and at change only once the NUL is found, so a cut-off text leaves the old
        // value in place.
        size_t end = at;
        while (end < payload.size() && payload[end] != 0)
            ++end;
        if (end >= payload.size())
            return false;
        out.assign(payload.begin() + static_cast<long>(at), payload.begin() + static_cast<long>(end));
        at = end + 1;
        return true;
    };
    const auto byte = [&](uint8_t& out) {
        if (at >= payload.size())
            return false;
        out = static_cast<uint8_t>(payload[at++]);
        return true;
    };
    std::string version;
    // The short-circuit keeps the reads in wire order and stops at the first missing field. The
    // version is read only to get past it.
    if (!text(version) || !byte(groupKind) || !byte(mapKind) || !text(map) || !text(modes) || !text(regions))
        return;
    // A payload that ends here sets just the bytes it has: with two left, the first two change and
    // the others keep their values.
    for (uint8_t& b : optionBytes)
        if (!byte(b))
            return;
}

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
        // Replaces whatever group there was. The player takes index 0, which the kick, the leave
        // and the rematch rely on.
        members_ = {Member{setup_.accountId, setup_.nickname}};
        settings_ = GroupSettings();
        // Set before readCreate, so the map in the request wins and this one stays only when the
        // payload ends too early to hold it.
        settings_.map = setup_.map;
        settings_.readCreate(payload);
        picking_ = false;
        out.push_back(groupFrame(kGroupCreated, setup_.accountId));
        break;
    }
    case kGroupInvite:
    {
        size_t at = 0;
        const std::string name = textAt(payload, at);
        std::lock_guard<std::mutex> lock(mutex_);
        // An invitation needs a group, a free place among five and a name; otherwise it gets no
        // reply. A name already in the group is turned down below as well.
        if (members_.empty() || members_.size() >= 5 || name.empty())
            break;
        bool present = false;
        for (const Member& m : members_)
            present = present || m.nickname == name;
        if (present)
            break;
        // The player alone gives 9901 + 1 - 1 = 9901, and a group of three gives 9903. A friend's
        // own id then replaces this.
        uint32_t id = kFirstGuestId + uint32_t(members_.size()) - 1;
        for (const auto& f : setup_.friends)
            if (f.second == name)
                id = f.first;
        // Added before the frames are built, because groupFrame lists members_ as it stands; both
        // frames therefore show him.
        members_.push_back(Member{id, name});
        // The join is announced, then the group as it now stands follows (the team page's rows).
        out.push_back(groupFrame(kGroupJoined, id));
        out.push_back(groupFrame(kGroupChanged, id));
        break;
    }
    case kRematch:
    {
        // The group that played comes back, ready to queue again; a group that ended does not.
        std::lock_guard<std::mutex> lock(mutex_);
        if (members_.empty())
            break;
        picking_ = false;
        // Uses the settings of the last create, which outlive the match. The group is still there
        // too, since neither the launch nor endMatch clears it.
        out = rematchFrames(setup_.accountId, settings_, pairs(), setup_.icons);
        break;
    }
    case kGroupLeave:
    {
        // The player's own leave update; the group, led by the player, ends with it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (members_.empty())
            break;
        // The player goes first so that the leave frame lists only those who remain, none in a
        // group of one. The rest are cleared once that frame is built.
        members_.erase(members_.begin());
        out.push_back(groupFrame(kGroupLeft, setup_.accountId));
        members_.clear();
        picking_ = false;
        break;
    }
    case kGroupKick:
    {
        // The leader kicks by slot: the kick is announced, then the group as it now stands.
        std::lock_guard<std::mutex> lock(mutex_);
        // An empty payload reads as slot 0, the leader's own, which is refused like a slot beyond
        // the group.
        const size_t slot = payload.empty() ? 0 : static_cast<unsigned char>(payload[0]);
        if (slot == 0 || slot >= members_.size())
            break;
        // Saved before the erase, which moves later members down: kicking slot 1 of three puts the
        // old slot 2 in its place.
        const uint32_t kicked = members_[slot].accountId;
        members_.erase(members_.begin() + static_cast<long>(slot));
        out.push_back(groupFrame(kGroupKicked, kicked));
        out.push_back(groupFrame(kGroupChanged, kicked));
        break;
    }
    case kChannelSend:
    {
        size_t at = 0;
        const std::string text = textAt(payload, at);
        uint32_t channel = 0;
        // Low byte first; bytes the payload lacks count as zero. The bound also covers textAt
        // having left at past the end.
        for (int k = 0; k < 4 && at + k < payload.size(); ++k)
            channel |= uint32_t(static_cast<unsigned char>(payload[at + k])) << (8 * k);
        std::lock_guard<std::mutex> lock(mutex_);
        // The lobby shows the player's own line itself: the answer comes from the last who joined.
        if (members_.size() > 1)
            out.push_back(FakeChatServer::frame(kChannelMsg, channelMsg(members_.back().accountId, channel, text)));
        break;
    }
    case kJoinQueue:
    case kGroupReady:
    {
        // A ready counts only when its first byte is 1. The test for an empty group below applies
        // to the queue request alone.
        if (command == kGroupReady && (payload.empty() || payload[0] != 1))
            break;
        std::lock_guard<std::mutex> lock(mutex_);
        if (command == kJoinQueue && members_.empty())
            break;
        againstBots_ = settings_.groupKind == 3;
        // The whole way from queue to hero pick goes out in one answer, in the order the lobby is
        // to see it. Nothing waits: queueSeconds is only reported in the queue update.
        out.push_back(FakeChatServer::frame(kTmmJoinQueue));
        out.push_back(FakeChatServer::frame(kTmmQueueUpdate, queueUpdate(kQueueTime, setup_.queueSeconds)));
        LobbyJoined found;
        found.text1 = setup_.map;
        found.teamSize = 5;
        out.push_back(FakeChatServer::frame(kLobbyJoined, lobbyJoined(found)));
        // Must come before the frame is built: it drops the hero, skin and confirmation of an
        // earlier match, so the first update shows the setup's hero unconfirmed.
        pick_.start(setup_.hero);
        picking_ = true;
        out.push_back(pick_.frame());
        break;
    }
    case kLeaveQueue:
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Being in the queue is not held as state, so there is only the confirmation to send.
        if (!members_.empty())
            out.push_back(FakeChatServer::frame(kTmmLeaveQueue));
        break;
    }
    case kSetBot:
    {
        // The bot takes its slot: the server tells the group (first byte, slot, name).
        std::lock_guard<std::mutex> lock(mutex_);
        // The shortest payload echoed is the first byte, the slot and the NUL of an empty name.
        if (!members_.empty() && payload.size() >= 3 && payload.back() == 0)
            out.push_back(FakeChatServer::frame(kTmmBotGroupUpdate, payload));
        break;
    }
    case kHeroSelect:
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Outside the pick the select is not even read, so a late one cannot change the hero that
        // playerHero reports.
        if (picking_ && pick_.select(payload))
            out.push_back(pick_.frame());
        break;
    }
    case kHeroPickReady:
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is cleared below, so a second ready does not launch again. The hero need not be
        // confirmed: the one held at this moment is launched.
        if (!picking_)
            break;
        LaunchGame launch;
        launch.address = setup_.gameServerAddress;
        launch.port = setup_.gameServerPort;
        LaunchPlayer self;
        self.first = setup_.nickname;
        self.second = pick_.hero();
        // The launch lists the player alone, even when others are in the group.
        launch.players = {self};
        out.push_back(FakeChatServer::frame(kLaunchGame, launchGame(launch)));
        ++launches_;
        running_ = true;
        picking_ = false;
        break;
    }
    case kLastKnownServerRequest:
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Answered with or without a group; what it names depends only on whether a launched match
        // is still running.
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

void PlayerPick::start(const std::string& hero)
{
    hero_ = hero;
    skin_.clear();
    confirmed_ = false;
}

bool PlayerPick::select(const std::vector<char>& payload)
{
    size_t at = 0;
    const std::string key = textAt(payload, at);
    // Covers both a key without its NUL and a key with no value byte after it, since textAt leaves
    // at at or past the end in either case.
    if (key.empty() || at >= payload.size())
        return false;
    // A select of value 2 names a skin (the lobby may send one before the hero is confirmed, when
    // its count-down ends); once the hero is confirmed, any select names its skin.
    const char value = payload[at];
    // With value 0, a key picks the hero; the same key with value 1 confirms it. After that
    // another key, even with value 1, becomes the skin.
    if (confirmed_ || value == 2) {
        skin_ = key;
    } else if (key != hero_) {
        // A skin belongs to its hero, so a new hero clears it, while selecting the same hero again
        // keeps it.
        hero_ = key;
        skin_.clear();
    }
    // Done after the branch, so the confirming select still counts as a hero and not as a skin.
    // Once set, it lasts until start.
    confirmed_ = confirmed_ || value == 1;
    return true;
}

std::vector<char> PlayerPick::frame() const
{
    chat::PlayerUpdate pick;
    pick.hero = hero_;
    pick.skin = skin_;
    pick.byte1 = confirmed_ ? 1 : 0;
    return FakeChatServer::frame(chat::kLobbyPlayerUpdate, chat::playerUpdate(pick));
}

std::vector<std::vector<char>> rematchFrames(uint32_t creator, const GroupSettings& settings,
                                             const std::vector<std::pair<uint32_t, std::string>>& members,
                                             const MemberIcons& icons)
{
    std::vector<std::vector<char>> out;
    // Needed before the copy below, which takes the first member without looking.
    if (members.empty())
        return out;
    std::vector<std::pair<uint32_t, std::string>> back(members.begin(), members.begin() + 1);
    out.push_back(groupUpdateFrame(kGroupCreated, creator, creator, settings, back, icons));
    for (size_t i = 1; i < members.size(); ++i)
    {
        // The list grows before each pair of frames, so each shows the group up to that member.
        // Three members give 1 + 2 * 2 = 5 frames.
        back.push_back(members[i]);
        out.push_back(groupUpdateFrame(kGroupJoined, members[i].first, creator, settings, back, icons));
        out.push_back(groupUpdateFrame(kGroupChanged, members[i].first, creator, settings, back, icons));
    }
    return out;
}

std::vector<char> groupUpdateFrame(uint8_t type, uint32_t subject, uint32_t creator, const GroupSettings& settings,
                                   const std::vector<std::pair<uint32_t, std::string>>& members,
                                   const MemberIcons& icons)
{
    using namespace chat;
    GroupUpdate group;
    group.type = type;
    group.subject = subject;
    group.creator = creator;
    group.byteB = settings.mapKind;
    group.map = settings.map;
    group.modes = settings.modes;
    group.options = settings.regions;
    for (int i = 0; i < 4; ++i)
        group.optionBytes[i] = settings.optionBytes[i];
    group.byteD = settings.groupKind;
    // The position in members becomes the slot number, so callers must pass them in slot order
    // with the creator first.
    for (size_t i = 0; i < members.size(); ++i)
    {
        GroupMember m;
        m.accountId = members[i].first;
        m.nickname = members[i].second;
        m.byteA = static_cast<uint8_t>(i); // the slot
        // Whoever joins the player's group readies at once, as a joining lobby does.
        m.status[1] = members[i].first != creator ? 1 : 0;
        if (icons)
            m.profileText[0] = icons(members[i].first);
        group.members.push_back(m);
    }
    return FakeChatServer::frame(kTmmGroupUpdate, groupUpdate(group));
}

// Takes no lock: its callers already hold mutex_, which is not recursive, so locking here would
// deadlock. groupFrame relies on the same rule.
std::vector<std::pair<uint32_t, std::string>> SoloMatch::pairs() const
{
    std::vector<std::pair<uint32_t, std::string>> members;
    for (const Member& m : members_)
        members.emplace_back(m.accountId, m.nickname);
    return members;
}

std::vector<char> SoloMatch::groupFrame(uint8_t type, uint32_t subject) const
{
    return groupUpdateFrame(type, subject, setup_.accountId, settings_, pairs(), setup_.icons);
}

std::vector<std::pair<uint32_t, std::string>> SoloMatch::memberIds() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pairs();
}

std::string SoloMatch::playerHero() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The pick is kept after the launch, so this still tells the hero played until the next pick
    // starts.
    return pick_.hero();
}

bool SoloMatch::playerConfirmed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pick_.confirmed();
}

std::vector<std::string> SoloMatch::members() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const Member& m : members_)
        names.push_back(m.nickname);
    return names;
}

bool SoloMatch::againstBots() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Set anew each time a queue or ready request is accepted; it keeps its value after the match
    // ends.
    return againstBots_;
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
    // Only the running flag falls. Members and settings stay, which lets a rematch bring the group
    // back.
    running_ = false;
}

} // namespace peers
