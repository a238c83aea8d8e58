#include "Services/StoreAccess.h"

#include <log4cxx/logger.h>

#include "DataPool/LogicState.h"
#include "Msg/StoreRequest.h"

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("UISvc");
    return l;
}

// Until the product model is wired in: the requests still leave, product changes are logged and
// dropped.
class NoProductModel : public StoreAccess
{
public:
    void applyProductPrices(const boost::shared_ptr<void>&) override { dropped("applyProductPrices"); }
    bool setOwned(int, int, int) override { return dropped("setOwned"), false; }
    void setAllHeroesOwned() override { dropped("setAllHeroesOwned"); }
    bool setEnabled(int, bool) override { return dropped("setEnabled"), false; }
    void updatePrivilegeHeroes(const Data::FreeHeroLists&) override { dropped("updatePrivilegeHeroes"); }
    void setBalance(int, int) override { dropped("setBalance"); }
    void clearBannedHeroes() override { dropped("clearBannedHeroes"); }
    bool heroPriceKeys(const HeroProduct*, std::string&, std::vector<std::pair<std::string, int>>&) override
    {
        return dropped("heroPriceKeys"), false;
    }
    void requestOwnStoreData() override
    {
        const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
        const std::string self = chat ? chat->getSelfId() : std::string();
        Msg::StoreRequest::RequestStoreData(1, 71, self.c_str());
    }

private:
    static void dropped(const char* operation)
    {
        LOG4CXX_DEBUG(logger(), "no product model: " << operation << " dropped");
    }
};

boost::shared_ptr<StoreAccess>& installed()
{
    static boost::shared_ptr<StoreAccess> store(new NoProductModel);
    return store;
}

} // namespace

StoreAccess& storeAccess()
{
    return *installed();
}

void setStoreAccess(const boost::shared_ptr<StoreAccess>& store)
{
    installed() = store ? store : boost::shared_ptr<StoreAccess>(new NoProductModel);
}
