/*
 * Passes the payload of command 43 to Msg::Chat as the name that was looked up, and logs it
 * afterwards. There is no field to decode, so no reader is needed.
 */
#include "logic/chat/chat/P_chat_cmd_user_info_no_exist.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdUserInfoNoExistPath = "logic\\TzChatConn\\chat\\P_chat_cmd_user_info_no_exist";
const char* const
    kChatCmdUserInfoNoExistFunction = "protocol::TzTcp::processors::P_chat_cmd_user_info_no_exist::processData";
// The initialiser's side effect binds command 43 to this processor.
const bool chatCmdUserInfoNoExistRegistered = CPacketRouter::instance().registerProcessor(
    43, &logic::processorInstance<P_chat_cmd_user_info_no_exist>());
} // namespace

void P_chat_cmd_user_info_no_exist::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // Every byte is the name, a NUL the server sends along included.
    const std::string name = data && length > 0 ? std::string(data, std::size_t(length)) : std::string();
    // The name may end in a NUL that counts towards its size: "bob" sent with its terminator
    // arrives as a string of size 4, which does not compare equal to a plain "bob". Receivers have
    // to allow for that.
    Msg::Chat::ChatUserInf_NoExist_Notify(name, kChatCmdUserInfoNoExistPath, __LINE__, kChatCmdUserInfoNoExistFunction);
    logic::logRecord(log4cxx::Level::getDebug(), "UserinfoNoexistPacket", logic::payloadText(data, length),
                     kChatCmdUserInfoNoExistPath, kChatCmdUserInfoNoExistFunction, __LINE__);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
