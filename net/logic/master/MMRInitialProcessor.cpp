// The answer to the initial rating chosen in the tutorial: only logged.
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kMMRInitialProcessorPath = "logic\\TzMasterConn\\MMRInitialProcessor";
const char* const kMMRInitialProcessorFunction = "protocol::TzHttp::processors::MMRInitialProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class MMRInitialProcessor : public logic::IProcessor, public SingletonT<MMRInitialProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "MMRInitialProcessor", data, length, kMMRInitialProcessorPath,
                kMMRInitialProcessorFunction, __LINE__);
    }
};

namespace {
ProcessorRegistrar<MMRInitialProcessor> mMRInitialProcessorRegistrar("MMRInitialProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
