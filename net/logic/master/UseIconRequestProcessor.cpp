// The answer to changing the account icon: every answer confirms the change.
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kUseIconRequestProcessorPath = "logic\\TzMasterConn\\UseIconRequestProcessor";
const char* const
    kUseIconRequestProcessorFunction = "protocol::TzHttp::processors::UseIconRequestProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class UseIconRequestProcessor : public logic::IProcessor, public SingletonT<UseIconRequestProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getInfo(), "UseIconRequestProcessor", data, length, kUseIconRequestProcessorPath,
                kUseIconRequestProcessorFunction, __LINE__);
        Msg::StoreRequest::ReceiveUseIcon();
    }
};

namespace {
ProcessorRegistrar<UseIconRequestProcessor> useIconRequestProcessorRegistrar("UseIconRequestProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
