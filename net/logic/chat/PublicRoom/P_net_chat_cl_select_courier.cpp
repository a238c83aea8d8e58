#include "logic/chat/PublicRoom/P_net_chat_cl_select_courier.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const bool netChatClSelectCourierRegistered =
    CPacketRouter::instance().registerProcessor(0x0C22, &logic::processorInstance<P_net_chat_cl_select_courier>());
} // namespace

void P_net_chat_cl_select_courier::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // No log record; a refusal carries a text the lobby does not use.
    CDataStreamReader reader(data, length);
    uint8_t result = 0;
    reader.readUInt8(result);
    if (result == 0)
    {
        std::string ignored;
        reader.readString(ignored);
    }
    Msg::Chat::ReceiveChatChangeMessager(result != 0);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
