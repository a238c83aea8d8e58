#pragma once
// Payload encoders of the chat server's commands to the lobby: one per command, from field
// values to the bytes on the wire, so fixtures never hold hand-typed hex. Counts default to the
// length of their lists; a hostile fixture sets them apart, or cuts the payload short.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace peers {

// The account icon a player has in use, by account id, as the server names it in the player's
// records; empty where none is known.
typedef std::function<std::string(uint32_t accountId)> MemberIcons;

namespace chat {

// Little-endian builder.
class Bytes
{
public:
    Bytes& u8(uint8_t v);
    Bytes& u16(uint16_t v);
    Bytes& u32(uint32_t v);
    Bytes& i32(int32_t v) { return u32(uint32_t(v)); }
    Bytes& text(const std::string& s); // with its NUL
    Bytes& raw(const std::string& s);  // as it stands
    Bytes& raw(const std::vector<char>& b);
    const std::vector<char>& bytes() const { return out_; }
    operator std::vector<char>() const { return out_; }

private:
    std::vector<char> out_;
};

// A chat user record as the server writes it; the flags byte follows from what is present.
struct User
{
    std::string name; // sent when non-empty or when forceName
    bool forceName = false;
    uint32_t accountId = 0;
    uint8_t status = 0;
    uint8_t status2 = 0;
    bool hasExtra = false;
    uint32_t extraId = 0;
    std::string extraText;
    bool hasText1 = false;
    std::string text1;
    std::string text2;
    std::string text3;
    uint8_t byte1 = 0;
    bool hasGame = false; // status details: the in-game text, and the match for status 5
    std::string statusText;
    std::string gameText;
    uint32_t gameValue = 0;
    uint8_t detailsFlag = 0; // non-zero sends the match details (zeros)
    uint32_t netcafe = 0;
    int32_t vip = 0;
    bool vipYearly = false;
    int32_t blue = 0;
    bool blueYearly = false;
    uint32_t value1 = 0;
    uint32_t value2 = 0; // extended form only
    std::string text4;   // extended form only
};
std::vector<char> user(const User& u, bool extended = false);

// Command ids.
enum Command : uint16_t
{
    kChannelMsg = 3,
    kChangedChannel = 4,
    kJoinedChannel = 5,
    kLeftChannel = 6,
    kWhisper = 8,
    kWhisperFailed = 9,
    kLastKnownServer = 10,
    kInitialStatus = 11,
    kUpdateStatus = 12,
    kUserInfoNoExist = 43,
    kUserInfoOnline = 45,
    kUserInfoInGame = 46,
    kChatModeAuto = 103,
    kBuddyAddResponse = 178,
    kBuddyApproveResponse = 180,
    kNetcafeOnline = 193,
    kNetcafeOffline = 194,
    kNetcafeList = 195,
    kTmmGroupInvite = 0x0C0D,
    kTmmInviteBroadcast = 0x0C0E,
    kTmmRejectInvite = 0x0C0F,
    kRoomJoin = 0x0C13,
    kRoomInvite = 0x0C14,
    kRoomKick = 0x0C17,
    kCompanionList = 0x0C1D,
    kLiveBroadcastList = 0x0C21,
    kSelectCourier = 0x0C22,
    kTmmJoinQueue = 0x0D01,
    kTmmLeaveQueue = 0x0D02,
    kTmmGroupUpdate = 0x0D03,
    kTmmQueueUpdate = 0x0D06,
    kTmmBotGroupUpdate = 0x0E07,
    kTmmFailedToJoin = 0x0E0A,
    kTmmGenericResponse = 0x0E0D,
    kTmmLeaverInfo = 0x0F01,
    kTmmRequestReady = 0x0F02,
    kTmmStartLoading = 0x0F03,
    kUserStatus = 0x1C08,
    kLobbyJoined = 0x1C09,
    kLobbyLeft = 0x1C0A,
    kLobbyUpdate = 0x1C0B,
    kLobbyPlayerJoined = 0x1C0C,
    kLobbyPlayerLeft = 0x1C0D,
    kLobbyPlayerUpdate = 0x1C0E,
    kLaunchGame = 0x1C0F,
    kRoomList = 0x1C10,
    kRoomSpectatorReady = 0x1C12,
    kBeLiked = 0x1C14,
};

// -1: the length of the list.
const int64_t kListCount = -1;

// Channels.
std::vector<char> channelMsg(uint32_t sender, uint32_t channel, const std::string& text);
struct ChangedChannel
{
    std::string name;
    uint32_t id = 0;
    uint8_t flag = 0;
    std::string text;
    std::vector<std::pair<uint32_t, uint8_t>> marks;
    std::vector<User> members;
    int64_t markCount = kListCount;
    int64_t memberCount = kListCount;
};
std::vector<char> changedChannel(const ChangedChannel& c);
std::vector<char> joinedChannel(uint32_t id, const User& u);

// Buddies, statuses and look-ups.
std::vector<char> userList(const std::vector<User>& users, int64_t count = kListCount, bool extended = false);
std::vector<char> buddyAddResponse(uint8_t code, uint32_t accountId, const std::string& name, const User& u);
std::vector<char> chatModeAuto(uint8_t mode, const std::string& first, const std::string& second);
std::vector<char> lastKnownServer(const std::string& address, uint16_t port, uint8_t flag);
std::vector<char> whisper(const std::string& sender, const std::string& text);
std::vector<char> userStatus(const std::string& name, uint8_t status);
std::vector<char> userInfoOnline(const std::string& name, const std::vector<std::string>& entries,
                                 int64_t count = kListCount);
std::vector<char> texts(const std::vector<std::string>& values); // each with its NUL
std::vector<char> approveResponse(uint8_t result, uint32_t accountId, uint32_t value, const std::string& name);
std::vector<char> beLiked(uint32_t value, const User& u);

// Game lobby.
struct LobbyJoined
{
    std::string text1;
    uint8_t teamSize = 0;
    uint8_t lobbyKind = 0;
    std::string text2;
    std::string text3;
    uint8_t lobbyState = 0;
    uint8_t team = 0;
    uint8_t slot = 0;
    std::vector<std::string> banned;
    int64_t bannedCount = kListCount;
};
std::vector<char> lobbyJoined(const LobbyJoined& j);
struct LaunchPlayer
{
    uint8_t value = 0;
    std::string first;
    std::string second;
};
struct LaunchGame
{
    std::string address;
    uint16_t port = 0;
    std::vector<LaunchPlayer> players;
    int64_t playerCount = kListCount;
    uint8_t mtFeature = 0;
};
std::vector<char> launchGame(const LaunchGame& l);
std::vector<char> playerJoined(uint8_t team, uint8_t slot, uint8_t kind, const std::string& name, const User& u);
std::vector<char> playerLeft(const std::string& name, uint8_t roomByte1, uint8_t roomByte2);
struct PlayerUpdate
{
    std::string text1;
    uint8_t team = 0;
    uint8_t slot = 0;
    std::string hero;
    std::string skin;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint8_t byte3 = 0;
};
std::vector<char> playerUpdate(const PlayerUpdate& p);

// Matchmaking.
struct GroupMember
{
    uint32_t accountId = 0;
    std::string nickname;
    uint8_t byteA = 0;
    uint16_t value16 = 0;
    uint32_t value32 = 0;
    uint8_t status[3] = {0, 0, 0};
    uint8_t profileByte = 0;
    std::string profileText[3];
    uint8_t profileByte2 = 0;
    int32_t netcafe = 0;
    int32_t blue = 0;
    bool blueYearly = false;
    int32_t vip = 0;
    bool vipYearly = false;
    uint8_t profileByte3 = 0;
    std::string profileText4;
    bool flag = false;
};
struct GroupUpdate
{
    uint8_t type = 0;
    uint32_t subject = 0;
    uint16_t groupValue = 0;
    uint32_t creator = 0;
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    std::string map;
    std::string modes;
    std::string options;
    uint8_t optionBytes[4] = {0, 0, 0, 0};
    std::string text1;
    std::string text2;
    uint8_t byteC = 0;
    uint8_t byteD = 0;
    std::vector<GroupMember> members;
    int64_t memberCount = kListCount;
};
std::vector<char> groupUpdate(const GroupUpdate& g);
std::vector<char> queueUpdate(uint8_t state, uint32_t queueTime); // the time only for state 11
std::vector<char> failedToJoin(uint8_t reason, uint32_t value);    // the value only for 9 and 13
std::vector<char> groupInvite(const User& inviter, const std::string& text1, uint8_t b, const std::string& text2,
                              const std::string& text3);
std::vector<char> leaverInfo(uint32_t v1, uint32_t v2, uint32_t v3);

// Public rooms.
struct Room
{
    uint8_t playerCount = 0;
    uint8_t spectatorCount = 0;
    uint8_t spectatorLimit = 0;
    uint8_t password = 0;
    std::string name;
    std::string text2;
    uint32_t number = 0;
    uint8_t byte6 = 0;
    uint8_t teamSize = 0;
    uint8_t byte8 = 0;
    std::string map;
    std::string setting1;
    std::string setting2;
    uint8_t byte0 = 0;
    uint8_t byte9 = 0;
    uint8_t byte10 = 0;
    uint8_t byte1 = 0;
};
std::vector<char> roomList(const std::vector<Room>& rooms, int64_t count = kListCount);
struct RoomPlayer
{
    User player;
    uint16_t value = 0;
    uint8_t team = 0;
    uint8_t slot = 0;
    uint8_t playerByte = 0;
};
struct RoomJoin
{
    std::string text;
    uint32_t number = 0;
    uint8_t settings[7] = {0, 0, 0, 0, 0, 0, 0}; // by setting index, sent as 0,1,2 ... 5,3,4,6
    std::string map;
    std::string setting1;
    std::string setting2;
    uint8_t spectatorLimit = 0;
    std::vector<RoomPlayer> players;
};
std::vector<char> roomJoin(const RoomJoin& r);
struct RoomInvite
{
    User inviter;
    std::string text1;
    std::string text2;
    uint32_t number = 0;
    uint8_t settings[7] = {0, 0, 0, 0, 0, 0, 0};
    std::string map;
    std::string setting1;
    std::string setting2;
};
std::vector<char> roomInvite(const RoomInvite& r);
std::vector<char> selectCourier(uint8_t result, const std::string& text);

// The payload cut to its first n bytes.
std::vector<char> cut(std::vector<char> payload, size_t n);

// One sample of every command, for the stand-alone server and for loops over all commands.
struct Sample
{
    const char* name;
    uint16_t command;
    std::vector<char> payload;
};
const std::vector<Sample>& samples();

} // namespace chat
} // namespace peers
