// The answer to giving an artifact to a buddy, with the sends left today.
#include "Data/SendArtifactPacket.h"
#include "DataPool/LogicState.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kSendArtifactProcessorPath = "logic\\TzMasterConn\\SendArtifactProcessor";
const char* const kSendArtifactProcessorFunction = "protocol::TzHttp::processors::SendArtifactProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class SendArtifactProcessor : public logic::IProcessor, public SingletonT<SendArtifactProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::SendArtifactPacket> packet(new Data::SendArtifactPacket);
        packet->result = boolOf(&tree, "success") ? 0 : -1;
        if (packet->result != 0)
            logic::logRecord(log4cxx::Level::getInfo(),
                             "SendArtifactProcessor::error code:", tree.getString("error", ""),
                             kSendArtifactProcessorPath, kSendArtifactProcessorFunction, __LINE__);
        packet->sendsLeft = tree.getInt("send_count_left");
        // The artifact pages read the count on the GUI thread: one atomic word.
        if (const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_))
            chat->setDailySendsLeft(static_cast<uint32_t>(packet->sendsLeft));
        // The request's own context goes back: the receiver knows which send this answers.
        Msg::StoreRequest::SendArtifactRespond(packet, context);
    }
};

namespace {
ProcessorRegistrar<SendArtifactProcessor> sendArtifactProcessorRegistrar("SendArtifactProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
