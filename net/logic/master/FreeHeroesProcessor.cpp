// The heroes that are free this week, for everybody and by membership or internet-cafe kind.
#include "Data/FreeHeroPacket.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kFreeHeroesProcessorPath = "logic\\TzMasterConn\\FreeHeroesProcessor";
const char* const kFreeHeroesProcessorFunction = "protocol::TzHttp::processors::FreeHeroesProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class FreeHeroesProcessor : public logic::IProcessor, public SingletonT<FreeHeroesProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        if (const utils::CPHPData* heroes = tree.find("hero_list"))
        {
            boost::shared_ptr<Data::FreeHeroPacket> record(new Data::FreeHeroPacket);
            Util::parseFreeHeroes(heroes, *record);
            Msg::StoreRequest::ReceiveFreeHeroes(record);
        }
        else
        {
            Msg::StoreRequest::ReceiveFreeHeroes(boost::shared_ptr<void>());
            logBody(log4cxx::Level::getInfo(), "[Error] FreeHeroesProcessor", data, length, kFreeHeroesProcessorPath,
                    kFreeHeroesProcessorFunction, __LINE__);
        }
        logBody(log4cxx::Level::getDebug(), "FreeHeroesProcessor", data, length, kFreeHeroesProcessorPath,
                kFreeHeroesProcessorFunction, __LINE__);
    }
};

namespace {
ProcessorRegistrar<FreeHeroesProcessor> freeHeroesProcessorRegistrar("FreeHeroesProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
