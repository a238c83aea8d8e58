/*
 * Translates a disconnect reason text into its Msg index by scanning a fixed table from the top,
 * with one fallback for texts the table lacks.
 */
#include "process/lobby/DisconnectReason.h"

#include "Msg/Types.h"

namespace process
{

namespace
{
struct ReasonRow
{
    // Must not be null, since the lookup compares it with a std::string; the literals used here
    // live as long as the program.
    const char *text;
    // Stored in the row rather than derived from its position, so reordering rows leaves the
    // results unchanged.
    int index;
};

// In the order the texts are compared; the two "mm_player" rows are not in index order.
const ReasonRow kReasons[] = {
    {"disconnect_server_error", Msg::DI_ServerError},
    {"disconnect_snapshot_fragment", Msg::DI_SnapshotFragment},
    {"disconnect_no_cookie", Msg::DI_NoCookie},
    {"disconnect_auth_failed", Msg::DI_AuthFailed},
    {"disconnect_duplicate_connect", Msg::DI_DuplicateConnect},
    {"disconnect_unknown", Msg::DI_Unknown},
    {"disconnect_timeout", Msg::DI_Timeout},
    {"disconnect_game_over", Msg::DI_GameOver},
    {"disconnect_terminated", Msg::DI_Terminated},
    {"disconnect_banned", Msg::DI_Banned},
    {"disconnect_overflow", Msg::DI_Overflow},
    {"disconnect_client_number_mismatch", Msg::DI_ClientNumberMismatch},
    {"disconnect_duplicate_login", Msg::DI_DuplicateLogin},
    {"disconnect_duplicate_game_connect", Msg::DI_DuplicateGameConnect},
    {"disconnect_mm_players_left", Msg::DI_MmPlayersLeft},
    {"disconnect_mm_player_left", Msg::DI_MmPlayerLeft},
    {"disconnect_mm_connect_timeout", Msg::DI_MmConnectTimeout},
    {"disconnect_mm_start_timeout", Msg::DI_MmStartTimeout},
    {"disconnect_failed_refresh", Msg::DI_FailedRefresh},
};
} // namespace

int disconnectIndexOf(const std::string &reason)
{
    // The comparison is case-sensitive: "disconnect_timeout" gives DI_Timeout, but
    // "Disconnect_Timeout" matches no row.
    for (const ReasonRow &row : kReasons)
        if (reason == row.text)
            return row.index;
    // An empty reason also ends here, and callers cannot tell this result from a real
    // "disconnect_unknown".
    return Msg::DI_Unknown;
}

} // namespace process
