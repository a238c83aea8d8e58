#pragma once
// The chat server's ping (command 10752); the answer is sent by the connection, not here.
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// Runs on the chat connection's transport thread; keeps nothing between packets.
class P_net_chat_ping : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
