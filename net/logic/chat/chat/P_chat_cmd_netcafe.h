#pragma once
// Net-cafe members: one came online (command 193), one went offline (194), the member list (195).
#include "logic/IProcessor.h"

namespace protocol {
namespace TzTcp {
namespace processors {

// All three run on the chat connection's transport thread and keep nothing between packets.
class P_chat_cmd_netcafe_member_online : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

class P_chat_cmd_netcafe_member_offline : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

class P_chat_cmd_netcafe_member_list : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzTcp
} // namespace protocol
