// The local player's proficiency in every hero.
#include "Data/UserHeroProficiency.h"
#include "Msg/Auth.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Hands a Data::UserHeroProficiency record to Msg::Auth, built from the hero_proficiency node
// under the first top-level element of the answer. processData logs the raw body first, then walks
// that node and makes one HeroProficiencyEntry per child. The nodes belong to the local tree, so
// whatever the record needs is put into it before the method returns.
const char* const kHeroProficiencyProcessorPath = "logic\\TzMasterConn\\HeroProficiencyProcessor";
const char* const
    kHeroProficiencyProcessorFunction = "protocol::TzHttp::processors::HeroProficiencyProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class HeroProficiencyProcessor : public logic::IProcessor, public SingletonT<HeroProficiencyProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "HeroProficiencyProcessor", data, length, kHeroProficiencyProcessorPath,
                kHeroProficiencyProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const utils::CPHPData* account = tree.at(0);
        const utils::CPHPData* heroes = account ? account->find("hero_proficiency") : nullptr;
        // Without this node no message goes out at all, whereas a node with no children still
        // sends a record with an empty hero list.
        if (!heroes)
            return;
        boost::shared_ptr<Data::UserHeroProficiency> record(new Data::UserHeroProficiency);
        for (unsigned i = 0; i < heroes->size(); ++i)
        {
            const utils::CPHPData* hero = heroes->at(i);
            // An element that cannot be fetched costs only itself; the heroes before and after it
            // still reach the record.
            if (!hero)
            {
                logic::logRecord(log4cxx::Level::getError(), "HeroProficiencyProcessor",
                                 "CANT GET hero_proficiency field", kHeroProficiencyProcessorPath,
                                 kHeroProficiencyProcessorFunction, __LINE__);
                continue;
            }
            HeroProficiencyEntry entry;
            // The hero is identified by the key of its node, so it is set here, apart from the
            // values parsed out of the node.
            entry.hero = hero->key();
            Util::parseHeroProficiency(hero, entry);
            record->heroes.push_back(entry);
        }
        Msg::Auth::HeroProficiency_Return_Notyfify(record);
    }
};

namespace {
// The string is the key that findProcessor looks up; under any other spelling the lookup returns
// null.
ProcessorRegistrar<HeroProficiencyProcessor> heroProficiencyProcessorRegistrar("HeroProficiencyProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
