#pragma once
// The chat server ends the connection (command 7); also every connection event of the chat link.
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// Runs on the chat connection's transport thread; keeps nothing between packets.
class P_chat_cmd_disconnected : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
