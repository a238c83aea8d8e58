#pragma once
// The privilege centre's test world: a membership record builder, the privilege and inventory
// services registered as the program makes them (the privilege service answers only when a test
// hands it a record from the bus), a spy on the identifier requests and gift claims, and the
// store's products and the Zu section written before anything reads them.
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Data/PersonalInfoStructure.h"
#include "Data/PrivilegeGifts.h"
#include "Data/ZuIdentifier.h"
#include "Msg/Lobby.h"
#include "Services/StoreAccess.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcInventory.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcZuPrivilege.h"
#include "SingletonT.h"

#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/UI/Tasks/ZuSectionFixture.h"
#include "lobby/View/ChromeTestSupport.h"

namespace privtest {

// A membership record, field by field.
class ZuBuilder
{
public:
    ZuBuilder& vip(int level) { z_.vipLevel = uint8_t(level); return *this; }
    ZuBuilder& blue(int level) { z_.blueLevel = uint8_t(level); return *this; }
    ZuBuilder& netBar(int level) { z_.netcafeLevel = uint8_t(level); return *this; }
    ZuBuilder& vipGifts(bool newUser, bool daily, bool year)
    {
        z_.vipNewUserGift = newUser;
        z_.vipDailyGift = daily;
        z_.vipYearDailyGift = year;
        return *this;
    }
    ZuBuilder& blueGifts(bool newUser, bool daily, bool year)
    {
        z_.blueNewUserGift = newUser;
        z_.blueDailyGift = daily;
        z_.blueYearDailyGift = year;
        return *this;
    }
    ZuBuilder& account(const std::string& id) { z_.accountId = id; return *this; }
    const Data::ZuIdentifier& get() const { return z_; }
    operator const Data::ZuIdentifier&() const { return z_; }

private:
    Data::ZuIdentifier z_ = [] {
        Data::ZuIdentifier z;
        z.accountId = "0042"; // the session's player
        return z;
    }();
};

// The free-hero lists by the inventory's order: common, VIP, blue, gold, silver, bronze net bar.
inline Data::FreeHeroLists freeHeroes(std::vector<std::string> vip, std::vector<std::string> blue,
                                      std::vector<std::string> gold, std::vector<std::string> silver,
                                      std::vector<std::string> bronze)
{
    Data::FreeHeroLists lists;
    lists.vipFree = std::move(vip);
    lists.blueFree = std::move(blue);
    lists.netcafeGoldFree = std::move(gold);
    lists.netcafeSilverFree = std::move(silver);
    lists.netcafeBronzeFree = std::move(bronze);
    return lists;
}

// Records what the screens ask of the server.
struct RequestSpy
{
    RequestSpy()
    {
        connections.emplace_back(
            Msg::Lobby::RequestUserIdentifier.connect([this](const std::string& id) { identifiers.push_back(id); }));
        connections.emplace_back(Msg::Lobby::RequestZuPrivilegeGift.connect(
            [this](const std::string& kind, const std::string& gift) { claims.emplace_back(kind, gift); }));
    }
    std::vector<std::string> identifiers;
    std::vector<std::pair<std::string, std::string>> claims;
    std::vector<boost::signals2::scoped_connection> connections;
};

// The session, the two services and the data files for one test.
class PrivilegeWorld
{
public:
    PrivilegeWorld()
    {
        zutest::writeZuSection();
        storetest::resetProducts();
        SingletonT<UISvcRegistry>::create();
        SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
            if (id == SvcZuPrivilege)
                return boost::shared_ptr<UISvcBase>(new UISvcZuPrivilege());
            if (id == SvcInventory)
                return boost::shared_ptr<UISvcBase>(new UISvcInventory(programStore()));
            return boost::shared_ptr<UISvcBase>();
        });
    }
    ~PrivilegeWorld() { SingletonT<UISvcRegistry>::destroy(); }
    PrivilegeWorld(const PrivilegeWorld&) = delete;
    PrivilegeWorld& operator=(const PrivilegeWorld&) = delete;

    // The server's answer to an identifier request, as the network module hands it over.
    void answerIdentifier(const Data::ZuIdentifier& record)
    {
        Msg::Lobby::ReceiveUserIdentifier(boost::make_shared<Data::ZuIdentifier>(record));
    }
    void answerGift(const Data::PrivilegeGifts& answer)
    {
        Msg::Lobby::ReceiveZuPrivilegeGift(boost::make_shared<Data::PrivilegeGifts>(answer));
    }
    void setFreeHeroes(const Data::FreeHeroLists& lists)
    {
        boost::shared_ptr<Data::PersonalInfoStructure> info(new Data::PersonalInfoStructure);
        info->freeHeroes = lists;
        getUISvcInventory()->applyPersonalInfo(info);
    }

private:
    chrome_test::PlayerSession session_;
};

inline Data::PrivilegeGifts failure(int code)
{
    Data::PrivilegeGifts g;
    g.success = false;
    g.errorCode = code;
    return g;
}

} // namespace privtest
