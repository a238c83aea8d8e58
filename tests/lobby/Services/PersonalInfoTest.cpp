// The personal-info, privilege and user-data services: answers arriving on another thread reach
// the chat state and the widgets' signals only on the GUI thread.
#include "ServicesFixture.h"

#include "Data/RewardsPacket.h"
#include "Data/MasterLoginResponseData.h"
#include "Data/NewUserDataStructure.h"
#include "Data/PersonalInfoStructure.h"
#include "Data/UpgradesWindowStructure.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "Services/UISvcInventory.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcUserData.h"
#include "Services/UISvcZuPrivilege.h"
#include "Services/UpgradesAndStoreRequester.h"
#include "UiMsg.h"

#include <atomic>
#include <thread>

using namespace svctest;

namespace {

// Every test here acts as one signed-in player, id "42" and nickname "Ayla". The usual cycle is to
// connect the recorder, emit an answer through fromWorker, check that nothing has moved yet, then
// call drain and check the result.
class PersonalInfoTest : public ServicesFixture
{
protected:
    // The base set-up must run first, since it allocates the session records and creates the
    // services that the lines after it look up and fill. The id and the key into users must match,
    // because the own record is found by that id; the nickname is what isSelf compares.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        info = svc<UISvcPersonalInfo>(SvcPersonalInfo);
        chat().accountId = "42";
        chat().nickname = "Ayla";
        chat().users["42"].name = "Ayla";
        chat().users["42"].relation = Data::UserBasicInfo::RelationSelf;
    }
    boost::shared_ptr<UISvcPersonalInfo> info;
};

boost::shared_ptr<Data::Protocol::MasterLoginResponseData> loginWithPunish(int32_t points)
{
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer(new Data::Protocol::MasterLoginResponseData);
    answer->punishPoint = points;
    return answer;
}

TEST_F(PersonalInfoTest, AnswerIsStoredOnTheGuiThreadThenAppliedToTheStoreAndAnnounced)
{
    rec.on(UiMsg::PersonalInfo_Updated_Notify, "updated");
    rec.on(UiMsg::SelfLevel_Changed_Notify, "level");
    rec.on(UiMsg::Inventory_Updated_Notify, "inventory");
    rec.on(UiMsg::PersonalInfo_Return_Notify, "returned");
    boost::shared_ptr<Data::PersonalInfoStructure> answer(new Data::PersonalInfoStructure);
    answer->level = 17;
    // A negative rank shows that the sign survives both forms: the chat state holds it as the text
    // "-7", and getSelfNumber gives it back as the number -7.
    answer->accountRank = -7;
    answer->likedNum = 5;
    answer->points = 300;
    answer->mmpoints = 1200;
    answer->limitedInventory.push_back(boost::shared_ptr<Data::DoubleIconFlag>(new Data::DoubleIconFlag));

    // fromWorker joins its thread before returning, so the captured answer outlives the emit. By
    // then the notification has been sent in full, and its handler is still waiting in the UI
    // queue.
    fromWorker([&] { Msg::Lobby::UIPersonalInfo_Return_Notify(true, answer, 0); });
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(chat().level, -1) << "written before the hop";

    drain();
    EXPECT_EQ(info->getSelfLevel(), 17);
    EXPECT_EQ(chat().accountRank, "-7");
    EXPECT_EQ(info->getSelfNumber(), -7);
    EXPECT_EQ(info->getSelfPraiseCount(), 5);
    ASSERT_EQ(info->getLimitedInventory()->size(), 1u);
    EXPECT_EQ((*info->getLimitedInventory())[0], answer->limitedInventory[0]) << "entries are shared";
    // The recorder keeps the order of emission, so this also fixes the sequence: the three change
    // signals come first and the return notice with its code comes last.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"updated()", "level()", "inventory()", "returned(true,0)"}));
    // The balances reach the store: "mmpoints" first.
    EXPECT_NE(std::find(store->calls.begin(), store->calls.end(), "setBalance(1200,300)"), store->calls.end());
}

TEST_F(PersonalInfoTest, FailedAnswerChangesNothingAndOnlyReportsTheCode)
{
    rec.on(UiMsg::PersonalInfo_Updated_Notify, "updated");
    rec.on(UiMsg::PersonalInfo_Return_Notify, "returned");
    // A failed answer carries a null payload, so the handler has to look at the success flag
    // before touching the data.
    fromWorker([] { Msg::Lobby::UIPersonalInfo_Return_Notify(false, boost::shared_ptr<void>(), 14); });
    drain();
    EXPECT_EQ(rec.seen, std::vector<std::string>{"returned(false,14)"});
    EXPECT_EQ(chat().level, -1);
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(PersonalInfoTest, PunishPointsWarnFromThreeThousandAndEndangerFromFourThousand)
{
    rec.on(UiMsg::PunishWarning_Notify, "punish");
    rec.on(UiMsg::NetBarInfo_Ready_Notify, "netbar");
    // Each row pairs a point total with the full list of signals expected for it. Both limits are
    // inclusive: 2999 gives no warning and 3000 gives punish(0), while 3999 is still punish(0) and
    // 4000 gives punish(1). A negative total counts as no punishment, and netbar() comes first in
    // every row.
    const struct { int32_t points; std::vector<std::string> seen; } rows[] = {
        {0, {"netbar()"}},
        {2999, {"netbar()"}},
        {3000, {"netbar()", "punish(0)"}},
        {3999, {"netbar()", "punish(0)"}},
        {4000, {"netbar()", "punish(1)"}},
        {-5, {"netbar()"}},
    };
    for (const auto& row : rows) {
        // The recorder adds to its list for as long as it is connected, so without this each row
        // would also see the signals of the rows before it.
        rec.clear();
        boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer = loginWithPunish(row.points);
        fromWorker([&] { Msg::Auth::MasterLogin_Return_Notify(answer, "test", 1, "test"); });
        drain();
        EXPECT_EQ(rec.seen, row.seen) << row.points;
    }
}

TEST_F(PersonalInfoTest, MasterLoginGivesTheNetBar)
{
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer = loginWithPunish(0);
    answer->netcafeId = 77;
    answer->netcafeName = "Lantern Cafe";
    answer->netcafeLevel = 2;
    fromWorker([&] { Msg::Auth::MasterLogin_Return_Notify(answer, "test", 1, "test"); });
    // The emitting thread has already finished here, yet the field still has its initial value,
    // because only drain runs the handler that fills it.
    EXPECT_EQ(info->netBarId_, 0);
    drain();
    EXPECT_EQ(info->netBarId_, 77);
    EXPECT_EQ(info->netBarName_, "Lantern Cafe");
    EXPECT_EQ(info->netBarLevel_, 2);
}

TEST_F(PersonalInfoTest, MessagerAndIconChangeOnlyWhenTheServerConfirms)
{
    rec.on(Msg::Chat::RequestChatChangeMessager, "bus.changeMessager");
    rec.on(UiMsg::Messager_Changed_Notify, "messager");
    rec.on(UiMsg::SelfIcon_Changed_Notify, "icon");
    rec.on(Msg::StoreRequest::NotifyChatServerBoughtAvatar, "bus.boughtAvatar");
    rec.on(Msg::StoreRequest::UseIcon, "bus.useIcon");
    // These are the values in use. Asking for the same ones again must return early, without a bus
    // request or a signal.
    chat().messagerId = 3;
    chat().selectedUpgrade = "icon_1";

    info->changeMessager(3);
    info->useIcon("icon_1");
    EXPECT_TRUE(rec.seen.empty()) << "the one in use asks nothing";

    info->changeMessager(9);
    EXPECT_EQ(info->getMessager(), 3u);
    fromWorker([] { Msg::Chat::ReceiveChatChangeMessager(false); });
    drain();
    EXPECT_EQ(info->getMessager(), 3u) << "a refusal keeps the old messager";
    // No new request is made after the refusal, so the 9 applied here is the one remembered from
    // the earlier changeMessager(9). The answer itself carries only a flag.
    fromWorker([] { Msg::Chat::ReceiveChatChangeMessager(true); });
    drain();
    EXPECT_EQ(info->getMessager(), 9u);

    info->useIcon("icon_2");
    info->useIcon("icon_3"); // the later request wins
    // The confirmation names no icon, so the service applies the id it remembered last. Two
    // requests and this single answer therefore end at "icon_3".
    fromWorker([] { Msg::StoreRequest::ReceiveUseIcon(); });
    drain();
    EXPECT_EQ(info->getSelfIconId(), "icon_3");
    // The six entries are one messager request, its confirmation, two icon requests, then the icon
    // signal and the avatar notice. The refusal adds none, so a seventh entry would mean that it
    // was announced.
    ASSERT_EQ(rec.seen.size(), 6u);
    EXPECT_EQ(rec.seen[0], "bus.changeMessager(9u)");
    EXPECT_EQ(rec.seen[1], "messager()");
    EXPECT_EQ(rec.seen[2].substr(0, 12), "bus.useIcon(");
    EXPECT_EQ(rec.seen[4], "icon()");
    EXPECT_EQ(rec.seen[5], "bus.boughtAvatar()");
}

TEST_F(PersonalInfoTest, CounterLevelUpAndSelfLookups)
{
    rec.on(UiMsg::SelfCounter_Changed_Notify, "counter");
    rec.on(UiMsg::SelfLevel_Changed_Notify, "level");
    // The counter is compared with this value, so setting 2 again stays silent and setting 3 is
    // announced.
    chat().userType = 2;
    info->setSelfCounter(2);
    EXPECT_TRUE(rec.seen.empty());
    info->setSelfCounter(3);
    EXPECT_EQ(info->getSelfCounter(), 3);

    // A level-up without a packet must be ignored: the final list holds a single level(), which
    // comes from the packet with level 21.
    fromWorker([] { Msg::Lobby::ReceiveLevelUpRewards(boost::shared_ptr<void>()); });
    // The level is the packet's own; its reward list may already have been taken by the queue.
    boost::shared_ptr<Data::RewardsPacket> rewards(new Data::RewardsPacket);
    rewards->level = 21;
    fromWorker([&] { Msg::Lobby::ReceiveLevelUpRewards(rewards); });
    drain();
    EXPECT_EQ(info->getSelfLevel(), 21);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"counter()", "level()"}));

    EXPECT_TRUE(info->isSelf("Ayla"));
    EXPECT_FALSE(info->isSelf("Ayl"));
    EXPECT_FALSE(info->isSelfStatus4or5());
    chat().users["42"].presence = 5;
    EXPECT_TRUE(info->isSelfStatus4or5());
    // The presence is read through the own entry in users. With that entry gone the lookup must
    // answer false rather than rely on finding it.
    chat().users.erase("42");
    EXPECT_FALSE(info->isSelfStatus4or5()) << "own record missing";
}

TEST_F(PersonalInfoTest, StoreRefreshAsksOwnedItemsOnceThenTheStoreOnce)
{
    rec.on(Msg::Lobby::RequestLocalUserUpgrades, "bus.upgrades");
    UpgradesAndStoreRequester& requester = UpgradesAndStoreRequester::instance();
    requester.setRequests(UpgradesAndStoreRequester::defaultOwnedItemsRequest(),
                          UpgradesAndStoreRequester::defaultStoreDataRequest());
    // Only the addresses matter: they stand for two separate requesters, and the values are not
    // used.
    int pageA = 0, pageB = 0;
    requester.setPending(&pageA);
    requester.setPending(&pageB);
    // The second requester joins the request already under way, so two setPending calls put one
    // message on the bus.
    EXPECT_EQ(rec.seen.size(), 1u);
    // A failed answer still moves the waiting refresh on to the store. The second answer finds
    // nothing left to ask for, which keeps the count at one.
    fromWorker([] { Msg::Lobby::UIPersonalInfo_Return_Notify(false, boost::shared_ptr<void>(), 3); });
    drain();
    fromWorker([] { Msg::Lobby::UIPersonalInfo_Return_Notify(false, boost::shared_ptr<void>(), 3); });
    drain();
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "requestOwnStoreData()"), 1);
}

// ---- Membership privilege -------------------------------------------------------------------------

TEST_F(PersonalInfoTest, OwnIdentityIsAskedOnceThenServedFromTheCopy)
{
    boost::shared_ptr<UISvcZuPrivilege> zu = svc<UISvcZuPrivilege>(SvcZuPrivilege);
    rec.on(Msg::Lobby::RequestUserIdentifier, "bus.identifier");
    rec.on(UiMsg::UserIdentifier_Ready_Notify, "ready");
    // Before any answer getData already gives a usable record with an empty id and level 0, so
    // callers can read it without a null check.
    EXPECT_EQ(zu->getData()->accountId, "");
    EXPECT_EQ(zu->getData()->vipLevel, 0);

    zu->requestUserIdentifierForSelf(false);
    boost::shared_ptr<ZuIdentifier> own(new ZuIdentifier);
    own->accountId = "42";
    own->vipLevel = 3;
    boost::shared_ptr<ZuIdentifier> other(new ZuIdentifier);
    other->accountId = "7";
    other->vipLevel = 9;
    // Both records are queued in this order, own first. If the later one were kept as well, the
    // level read after drain would be 9 instead of 3.
    fromWorker([&] {
        Msg::Lobby::ReceiveUserIdentifier(own);
        Msg::Lobby::ReceiveUserIdentifier(other);
    });
    drain();
    EXPECT_EQ(zu->getData()->vipLevel, 3) << "another player's record is passed on, not kept";
    own->vipLevel = 5; // the kept record is a copy

    rec.clear();
    zu->requestUserIdentifier("42", false);
    // Had the service kept the pointer it was given, the change to level 5 would show here as
    // zu(42,5).
    EXPECT_EQ(rec.seen, std::vector<std::string>{"ready(zu(42,3))"}) << "answered at once from the copy";
    rec.clear();
    // Passing true goes to the bus even though a copy is held. Id "7" is asked for despite the
    // false, since only the own record is kept.
    zu->requestUserIdentifier("42", true);
    zu->requestUserIdentifier("7", false);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"bus.identifier(\"42\")", "bus.identifier(\"7\")"}));
}

// ---- User data ------------------------------------------------------------------------------------

TEST_F(PersonalInfoTest, OwnUserDataAsksUpgradesTooAndRefreshesFavouriteHeroes)
{
    boost::shared_ptr<UISvcUserData> data = svc<UISvcUserData>(SvcUserData);
    rec.on(Msg::Auth::UserData_Required_Invoke, "bus.userData");
    rec.on(Msg::Lobby::RequestLocalUserUpgrades, "bus.upgrades");
    rec.on(UiMsg::UserData_Return_Notify, "returned");

    data->requestUserData("Bren");
    data->requestUserData("Ayla");
    // "Bren" costs one bus message and "Ayla" two, because the own name also asks for upgrades.
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[0].substr(0, 20), "bus.userData(\"Bren\",");
    EXPECT_EQ(rec.seen[2].substr(0, 13), "bus.upgrades(");
    EXPECT_EQ(DataPool::LogicState::upgradesWindowStructure_->playerName(), "Ayla");

    chat().favouriteHeroes = {"old"};
    boost::shared_ptr<Data::NewUserDataStructure> other(new Data::NewUserDataStructure);
    other->nickname = "Bren";
    other->favouriteHeroes.resize(1);
    other->favouriteHeroes[0].heroName = "Hero_Other";
    boost::shared_ptr<Data::NewUserDataStructure> own(new Data::NewUserDataStructure);
    own->nickname = "Ayla";
    own->favouriteHeroes.resize(2);
    own->favouriteHeroes[0].heroName = "Hero_A";
    own->favouriteHeroes[1].heroName = "Hero_B";
    // Dropping the request entries leaves only the two answers to be counted at the end.
    rec.clear();
    fromWorker([&] { Msg::Lobby::UIUserData_Return_Notyfify(other, "t", 1, "t"); });
    drain();
    EXPECT_EQ(chat().favouriteHeroes, std::vector<std::string>{"old"});
    fromWorker([&] { Msg::Lobby::UIUserData_Return_Notyfify(own, "t", 1, "t"); });
    drain();
    // The own answer replaces the list whole and in order, so "old" is gone and nothing is merged.
    EXPECT_EQ(chat().favouriteHeroes, (std::vector<std::string>{"Hero_A", "Hero_B"}));
    EXPECT_EQ(rec.seen.size(), 2u) << "both answers reach the page";
}

// ---- Inventory ------------------------------------------------------------------------------------

TEST_F(PersonalInfoTest, TheRequestedNameStaysWholeWhileTheStatisticsWriteItOnTheirThread)
{
    boost::shared_ptr<UISvcUserData> data = svc<UISvcUserData>(SvcUserData);
    const boost::shared_ptr<Data::UpgradesWindowStructure> upgrades = DataPool::LogicState::upgradesWindowStructure_;
    // Longer than a string keeps in place: each write takes and frees memory.
    const std::string asked(48, 'a');
    const std::string own(48, 'o');
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    // The logic thread's write as a match's statistics arrive, and what it reads back.
    std::thread statistics([&] {
        while (!done) {
            upgrades->setPlayerName(own);
            const std::string seen = upgrades->playerName();
            // Either thread may have written last, so both names are valid. Anything else would be
            // a mix of two writes.
            if (seen != own && seen != asked)
                ++torn;
        }
    });
    for (int i = 0; i < 20000; ++i)
        data->requestUserData(asked);
    // The flag must be set before the join, as the loop ends only when it sees it and the join
    // would otherwise never return.
    done = true;
    statistics.join();
    EXPECT_EQ(torn, 0);
    const std::string last = upgrades->playerName();
    EXPECT_TRUE(last == own || last == asked) << last;
}

TEST_F(PersonalInfoTest, InventorySetsOwnedItemsAndEndsWithTheNewDisabledList)
{
    boost::shared_ptr<UISvcInventory> inventory = svc<UISvcInventory>(SvcInventory);
    store->products = {10, 20, 30, 40};
    boost::shared_ptr<Data::PersonalInfoStructure> first(new Data::PersonalInfoStructure);
    // Each item is a product id and a quantity. The slot decides the type passed to the store:
    // slot 0 arrives as type 1 and slot 3 as type 8.
    first->inventory[0].items = {{10, 1}, {99, 1}}; // 99: no such product, skipped
    first->inventory[3].items = {{30, 4}};
    first->disabledTypes = {20, 30};
    inventory->applyPersonalInfo(first);
    EXPECT_EQ(store->calls[0], "setOwned(1,10,1)");
    EXPECT_EQ(store->calls[1], "setOwned(8,30,4)");
    EXPECT_FALSE(store->enabledById[20]);

    boost::shared_ptr<Data::PersonalInfoStructure> second(new Data::PersonalInfoStructure);
    // Against the first list, 20 drops out, 30 stays and 40 is new. The old list has to be enabled
    // before the new one is disabled; in the reverse order 30 would end enabled.
    second->disabledTypes = {30, 40};
    second->allHeroes = true;
    second->freeHeroes.free = {"Hero_A"};
    store->calls.clear();
    inventory->applyPersonalInfo(second);
    EXPECT_TRUE(store->enabledById[20]);
    EXPECT_FALSE(store->enabledById[30]) << "in both lists: ends disabled";
    EXPECT_FALSE(store->enabledById[40]);
    // The fake store writes down no setEnabled calls, so only these three appear. The second
    // answer has no items and its balances are left at zero, hence no setOwned and
    // setBalance(0,0).
    EXPECT_EQ(store->calls, (std::vector<std::string>{"setAllHeroesOwned()", "updatePrivilegeHeroes([\"Hero_A\"])",
                                                      "setBalance(0,0)"}));
    EXPECT_EQ(inventory->disabledProductIds(), (std::vector<int>{30, 40}));
}

} // namespace
