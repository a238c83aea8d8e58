#pragma once
// Player lookup answer: the player is in a match.
#include <string>

namespace Data {
namespace Protocol {

struct CHAT_CMD_USER_INFO_IN_GAME_Packet
{
    std::string name;
    std::string gameText;
    std::string thirdText;
};

} // namespace Protocol
} // namespace Data
