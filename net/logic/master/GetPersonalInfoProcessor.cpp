// The local player's personal information: balances, level, owned products and free heroes.
#include "Data/PersonalInfoStructure.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"
#include "protocol/records/UpgradeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kGetPersonalInfoProcessorPath = "logic\\TzMasterConn\\GetPersonalInfoProcessor";
const char* const
    kGetPersonalInfoProcessorFunction = "protocol::TzHttp::processors::GetPersonalInfoProcessor::processData";
// The code sent with a failed answer that came with status 200 but nothing in it.
const int kEmptyAnswer = 200;

// The category keys inside "player_inventory", in slot order.
const char* const kCategories[Data::PersonalInfoStructure::kCategories] = {"Hero", "Avatar", "Account Icon",
                                                                           "Artifact", "Couriers"};

// The elements of a list; a scalar counts one element that does not exist.
template <class F>
void eachElement(const utils::CPHPData* list, F f)
{
    if (!list)
        return;
    for (unsigned i = 0; i < list->size(); ++i)
        if (const utils::CPHPData* element = list->at(i))
            f(*element);
}
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class GetPersonalInfoProcessor : public logic::IProcessor, public SingletonT<GetPersonalInfoProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "GetPersonalInfoProcessor", data, length, kGetPersonalInfoProcessorPath,
                kGetPersonalInfoProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        // Nothing readable is not "all zero": the lobby would show level 0 and empty balances.
        if (tree.children().empty())
        {
            logic::logRecord(log4cxx::Level::getError(), "GetPersonalInfoProcessor", "empty answer",
                             kGetPersonalInfoProcessorPath, kGetPersonalInfoProcessorFunction, __LINE__);
            Msg::Lobby::UIPersonalInfo_Return_Notify(false, boost::shared_ptr<void>(), kEmptyAnswer);
            return;
        }
        const std::string refusal = tree.getString("pelago_auth", "");
        if (!refusal.empty())
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kGetPersonalInfoProcessorPath, __LINE__,
                                           kGetPersonalInfoProcessorFunction);
            logic::logRecord(log4cxx::Level::getInfo(), "GetPersonalInfoProcessor", refusal,
                             kGetPersonalInfoProcessorPath, kGetPersonalInfoProcessorFunction, __LINE__);
            return;
        }

        boost::shared_ptr<Data::PersonalInfoStructure> record(new Data::PersonalInfoStructure);
        record->points = tree.getInt("points");
        record->mmpoints = tree.getInt("mmpoints");
        record->accountRank = tree.getInt("account_rank");
        record->level = tree.getInt("level");
        record->allHeroes = boolOf(&tree, "all_heroes");
        record->likedNum = tree.getInt("liked_num");
        Util::parseUpgradeEntries(tree.find("player_limited_inventory"), record->limitedInventory);
        if (const utils::CPHPData* heroes = tree.find("free_heroes"))
            Util::parseFreeHeroes(heroes, record->freeHeroes);
        eachElement(tree.find("disabled_types"),
                    [&](const utils::CPHPData& e) { record->disabledTypes.push_back(e.toInt()); });
        if (const utils::CPHPData* inventory = tree.find("player_inventory"))
        {
            for (int slot = 0; slot < Data::PersonalInfoStructure::kCategories; ++slot)
            {
                eachElement(inventory->find(kCategories[slot]), [&](const utils::CPHPData& item) {
                    record->inventory[slot].items.push_back(
                        std::make_pair(item.getInt("item_type_id"), item.getInt("quantity")));
                });
            }
        }
        Msg::Lobby::UIPersonalInfo_Return_Notify(true, record, 0);
    }

    // The personal-info receiver hears of a failed request too; the failure counts as handled.
    bool onRequestFailed(int code) override
    {
        Msg::Lobby::UIPersonalInfo_Return_Notify(false, boost::shared_ptr<void>(), code);
        return true;
    }
};

namespace {
ProcessorRegistrar<GetPersonalInfoProcessor> getPersonalInfoProcessorRegistrar("GetPersonalInfoProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
