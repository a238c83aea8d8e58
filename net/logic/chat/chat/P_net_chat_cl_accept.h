#pragma once
// The chat server accepted the chat login (command 7168): the last step of sign-in.
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// Runs on the chat connection's transport thread; keeps nothing between packets.
class P_net_chat_cl_accept : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
