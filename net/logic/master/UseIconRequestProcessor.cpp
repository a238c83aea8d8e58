// The answer to changing the account icon: any answer confirms the change, but one that says it
// was refused (an error, or success false), which leaves the icon in use as it was.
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
        const utils::CPHPData tree = answerTree(data, length);
        const utils::CPHPData* success = tree.find("success");
        if (tree.find("error") || (success && !success->toBool())) {
            logic::logRecord(log4cxx::Level::getWarn(), "UseIconRequestProcessor", "icon change refused",
                             kUseIconRequestProcessorPath, kUseIconRequestProcessorFunction, __LINE__);
            return;
        }
        Msg::StoreRequest::ReceiveUseIcon();
    }
};

namespace {
ProcessorRegistrar<UseIconRequestProcessor> useIconRequestProcessorRegistrar("UseIconRequestProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
