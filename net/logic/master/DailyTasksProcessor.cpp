// The daily tasks; the request's flag travels back in the packet's flags.
#include "Data/TaskPacket.h"
#include "Msg/DailyTask.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/DailyTaskReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Bit 1 of the packet's flags: the flag the request was made with.
const uint32_t kRequestFlag = 1u << 1;
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class DailyTasksProcessor : public logic::IProcessor, public SingletonT<DailyTasksProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::TaskPacket> packet(Util::parseDailyQuests(&tree));
        if (contextValue<bool>(context, false))
            packet->flags |= kRequestFlag;
        else
            packet->flags &= ~kRequestFlag;
        Msg::DailyTask::ReceiveDailyTasks(packet);
    }
};

namespace {
ProcessorRegistrar<DailyTasksProcessor> dailyTasksProcessorRegistrar("DailyTasksProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
