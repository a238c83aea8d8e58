#pragma once
// How many players are online (command 104).
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// Runs on the chat connection's transport thread; keeps nothing between packets.
class P_chat_cmd_player_count : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
