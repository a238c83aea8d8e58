// An account's membership levels and gift states; the request's context names the account.
#include "Data/ZuIdentifier.h"
#include "Msg/Lobby.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/StoreNoticeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Fills a Data::ZuIdentifier from the answer's privileges and gifts nodes and passes it to
// Msg::Lobby. The account id comes from the context attached to the request, since the answer is
// not asked for it. No path returns early, so the record is sent even when the answer lacks either
// node, with the gift fields then left as the record was constructed.
const char* const kIdentifierProcessorPath = "logic\\TzMasterConn\\IdentifierProcessor";
const char* const kIdentifierProcessorFunction = "protocol::TzHttp::processors::IdentifierProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class IdentifierProcessor : public logic::IProcessor, public SingletonT<IdentifierProcessor>
{
public:
    // The context, when present, must point to a std::string: contextValue casts the void pointer
    // without any check of the type.
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "IdentifierProcessor", data, length, kIdentifierProcessorPath,
                kIdentifierProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::ZuIdentifier> record(new Data::ZuIdentifier);
        // No context: the record names no account.
        record->accountId = contextValue<std::string>(context, std::string());
        Util::parsePrivilegeFlags(tree.find("privileges"), *record);
        if (const utils::CPHPData* gifts = tree.find("gifts"))
        {
            record->giftDate = gifts->getString("date", "");
            // The two gift groups are independent, so an answer may carry either, both or neither.
            // Inside a group that is present, a missing key reads as false: a zublue node holding
            // only a true daily gives blueDailyGift true and the other two false.
            if (const utils::CPHPData* blue = gifts->find("zublue"))
            {
                record->blueNewUserGift = boolOf(blue, "new_user");
                record->blueDailyGift = boolOf(blue, "daily");
                record->blueYearDailyGift = boolOf(blue, "year_daily");
            }
            if (const utils::CPHPData* vip = gifts->find("zuvip"))
            {
                record->vipNewUserGift = boolOf(vip, "new_user");
                record->vipDailyGift = boolOf(vip, "daily");
                record->vipYearDailyGift = boolOf(vip, "year_daily");
            }
        }
        Msg::Lobby::ReceiveUserIdentifier(record);
    }
};

namespace {
ProcessorRegistrar<IdentifierProcessor> identifierProcessorRegistrar("IdentifierProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
