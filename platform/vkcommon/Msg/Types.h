#pragma once
// Enums shared by several bus areas. Area headers include this file, never each other.
#include <cstdint>

namespace Msg {

// Fatal-error codes carried by Error::Fatal_Error_Notify; the UI keeps the matching text table.
enum EMDescIndex
{
    EM_GetZuProfileFailed = 0,
    EM_LoadConfigFileFailed = 1,
    EM_GetMasterUrlFailed = 2,
    EM_SoundResourceMissed = 3,
    EM_LoadSoundResourceFailed = 4,
    EM_GameDataXmlMissed = 5,
    EM_LoadGameDataFailed = 6,
    EM_TokenNotReady = 7,
    EM_CookieNotReady = 8,
    EM_NetworkPacketReceiveError = 9,
    EM_LaunchGameFailed = 10,
    EM_ServerDisconnected = 11,
    EM_TextDictionaryMissed = 12,
    EM_LoadTextDictionaryFailed = 13,
    EM_HttpRequestFailed = 14,
    EM_Reserved15 = 15,
    EM_BannedToDate = 16,
    EM_UnauthorizedRequest = 17,
    EM_ForbiddenRequest = 18,
    EM_Count = 19
};

// Why a game connection ended; derived from the reason text the game client reports.
enum DisconnectIndex
{
    DI_ServerError = 0,          // "disconnect_server_error"
    DI_SnapshotFragment = 1,     // "disconnect_snapshot_fragment"
    DI_NoCookie = 2,             // "disconnect_no_cookie"
    DI_AuthFailed = 3,           // "disconnect_auth_failed"
    DI_DuplicateConnect = 4,     // "disconnect_duplicate_connect"
    DI_Unknown = 5,              // "disconnect_unknown" and any other reason text
    DI_Timeout = 6,              // "disconnect_timeout"
    DI_GameOver = 7,             // "disconnect_game_over"
    DI_Terminated = 8,           // "disconnect_terminated"
    DI_Banned = 9,               // "disconnect_banned"
    DI_Overflow = 10,            // "disconnect_overflow"
    DI_ClientNumberMismatch = 11, // "disconnect_client_number_mismatch"
    DI_DuplicateLogin = 12,      // "disconnect_duplicate_login"
    DI_DuplicateGameConnect = 13, // "disconnect_duplicate_game_connect"
    DI_MmPlayerLeft = 14,        // "disconnect_mm_player_left"
    DI_MmPlayersLeft = 15,       // "disconnect_mm_players_left"
    DI_MmConnectTimeout = 16,    // "disconnect_mm_connect_timeout"
    DI_MmStartTimeout = 17,      // "disconnect_mm_start_timeout"
    DI_FailedRefresh = 18,       // "disconnect_failed_refresh"
    DI_Count = 19
};

// Sent with Lobby::UIInGame_NavigateToMainHall_Notify.
enum GameStatus
{
    GS_GameStarted = 0,          // the game client was started
    GS_BackWithoutStats = 1,     // back from a game without statistics
    GS_GameProcessEnded = 3      // the game client process has ended
};

} // namespace Msg
