// The system notifications on request.
#include "Data/SystemNotificationPacket.h"
#include "Msg/Lobby.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/StoreNoticeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kSystemNotificationProcessorPath = "logic\\TzMasterConn\\SystemNotificationProcessor";
const char* const
    kSystemNotificationProcessorFunction = "protocol::TzHttp::processors::SystemNotificationProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class SystemNotificationProcessor : public logic::IProcessor, public SingletonT<SystemNotificationProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "SystemNotificationProcessor", data, length,
                kSystemNotificationProcessorPath, kSystemNotificationProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        // Empty when the answer reports no success.
        boost::shared_ptr<Data::SystemNotificationPacket> packet(Util::parseSystemNotifications(&tree));
        Msg::Lobby::ReceiveSystemNotification(packet);
    }
};

namespace {
ProcessorRegistrar<SystemNotificationProcessor> systemNotificationProcessorRegistrar("SystemNotificationProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
