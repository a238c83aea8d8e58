// The answer to registering a game nickname: on success the master login is made again.
#include "Msg/Auth.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kPelagoRegisterProcessorPath = "logic\\TzMasterConn\\PelagoRegisterProcessor";
const char* const
    kPelagoRegisterProcessorFunction = "protocol::TzHttp::processors::PelagoRegisterProcessor::processData";
const int kSystemError = 3;

int codeOf(const std::string& reason)
{
    if (reason == "nickname_exists")
        return 0;
    if (reason == "banned_word")
        return 1;
    if (reason == "nickname_empty")
        return 2;
    return kSystemError;
}
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class PelagoRegisterProcessor : public logic::IProcessor, public SingletonT<PelagoRegisterProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        const std::string reason = tree.getString("pelago_auth", "");
        logBody(log4cxx::Level::getDebug(), "PelagoRegisterProcessor", data, length, kPelagoRegisterProcessorPath,
                kPelagoRegisterProcessorFunction, __LINE__);
        // An answer that says nothing (empty, or not a whole serialized value) is no registration:
        // logging in again would only ask for the nickname once more.
        if (!tree.isValid())
        {
            logic::logRecord(log4cxx::Level::getError(), "PelagoRegisterProcessor", "unreadable answer",
                             kPelagoRegisterProcessorPath, kPelagoRegisterProcessorFunction, __LINE__);
            Msg::Auth::RegisterFailed_Notify(kSystemError, kPelagoRegisterProcessorPath, __LINE__,
                                             kPelagoRegisterProcessorFunction);
            return;
        }
        if (reason.empty())
            Msg::Auth::MasterServer_Connect_Invoke(kPelagoRegisterProcessorPath, __LINE__,
                                                   kPelagoRegisterProcessorFunction);
        else
            Msg::Auth::RegisterFailed_Notify(codeOf(reason), kPelagoRegisterProcessorPath, __LINE__,
                                             kPelagoRegisterProcessorFunction);
    }
};

namespace {
ProcessorRegistrar<PelagoRegisterProcessor> pelagoRegisterProcessorRegistrar("PelagoRegisterProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
