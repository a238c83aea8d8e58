// One account's proficiency in one hero, for the hero pick.
#include "Data/UserHeroProficiency.h"
#include "Msg/Auth.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Reads a single hero's proficiency and sends it through Msg::Auth together with the account it
// belongs to. The answer's first top-level element supplies both: its key becomes the account id,
// and its hero_proficiency child is parsed into the only entry of the record. The body is logged
// before parsing, so an answer that yields no record still leaves a trace at debug level.
const char* const kHeroProficiencyWithAccIdProcessorPath = "logic\\TzMasterConn\\HeroProficiencyWithAccIdProcessor";
const char* const kHeroProficiencyWithAccIdProcessorFunction = "protocol::TzHttp::processors::"
                                                               "HeroProficiencyWithAccIdProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class HeroProficiencyWithAccIdProcessor : public logic::IProcessor,
                                          public SingletonT<HeroProficiencyWithAccIdProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "HeroProficiencyWithAccIdProcessor", data, length,
                kHeroProficiencyWithAccIdProcessorPath, kHeroProficiencyWithAccIdProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const utils::CPHPData* account = tree.at(0);
        const utils::CPHPData* hero = account ? account->find("hero_proficiency") : nullptr;
        // Covers both an answer with no first element and an element without the node; in either
        // case nothing is sent.
        if (!hero)
            return;
        boost::shared_ptr<Data::UserHeroProficiency> record(new Data::UserHeroProficiency);
        // The account id exists only as the key of the outer node, so it is read from there and
        // not from a field.
        record->accountId = account->key();
        HeroProficiencyEntry entry;
        // The node is itself one hero's data and not a list of heroes, hence a single parse with
        // no loop.
        Util::parseHeroProficiency(hero, entry);
        record->heroes.push_back(entry);
        Msg::Auth::HeroProficiency_WithAcc_Return_Notify(record, kHeroProficiencyWithAccIdProcessorPath, __LINE__,
                                                         kHeroProficiencyWithAccIdProcessorFunction);
    }
};

namespace {
ProcessorRegistrar<HeroProficiencyWithAccIdProcessor>
    heroProficiencyWithAccIdProcessorRegistrar("HeroProficiencyWithAccIdProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
