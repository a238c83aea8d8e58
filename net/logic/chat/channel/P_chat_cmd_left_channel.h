#pragma once
// A user left one of the player's chat channels (command 6): two ids, carried through unchanged.
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// Runs on the chat connection's transport thread; keeps nothing between packets.
class P_chat_cmd_left_channel : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
