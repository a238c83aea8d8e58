// The team finder and team match services, and the store's price service.
#include "ServicesFixture.h"

#include "Data/ProductPriceResponse.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "Services/UISvcStore.h"
#include "Services/UISvcTeamFinder.h"
#include "Services/UISvcTeamMatch.h"
#include "UiMsg.h"

using namespace svctest;

namespace {

// The tests play the server's part by writing DataPool::LogicState directly and by raising bus
// signals from a worker thread. The services are reached only through their public getters and the
// signals they send on.
class TeamServicesTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        finder = svc<UISvcTeamFinder>(SvcTeamFinder);
        match = svc<UISvcTeamMatch>(SvcTeamMatch);
    }
    // Changes the mode the services compare against, without any signal. A service notices it only
    // when it next reads the shared state, so the order of groupMode() and setGameMode() decides
    // whether a call counts as a change.
    static void groupMode(uint32_t mode) { DataPool::LogicState::matchmakingState_->modeKind = mode; }
    // Raises the status update on a worker thread and then runs what was queued for the test's
    // thread. Without drain() the services would not yet have handled the update when the checks
    // run.
    static void update()
    {
        fromWorker([] { Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify("t", 1, "t"); });
        drain();
    }
    boost::shared_ptr<UISvcTeamFinder> finder;
    boost::shared_ptr<UISvcTeamMatch> match;
};

// Each round shows the countdown afresh and then applies one ending, so an ending that fails to
// hide it is named by its index. The flag has to go from false to true and back to false within a
// round.
TEST_F(TeamServicesTest, CountDownShownUntilAnyOfTheSixEndings)
{
    rec.on(UiMsg::Teamfinder_ShowCountDown_Notify, "show");
    rec.on(UiMsg::Teamfinder_HideCountDown_Notify, "hide");
    rec.on(UiMsg::Teamfinder_CountDownUpdate_Notify, "tick");
    rec.on(UiMsg::Teamfinder_Leaver_Notify, "leaver");
    // The payload is opaque to the service. The same pointer is used to build the expected text
    // below, which checks that it is passed on unchanged.
    boost::shared_ptr<void> leaver(new int(1));
    const std::vector<std::function<void()>> endings = {
        [] { Msg::TeamFinder::UITeamfinder_HideCountDown_Notify("t", 1, "t"); },
        [] { Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify(4, 30, "t", 1, "t"); },
        [] { Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify(60, "t", 1, "t"); },
        [] { Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(true, "t", 1, "t"); },
        [] { Msg::Lobby::UISelf_Disconnect_Notify("t", 1, "t"); },
        [&] { Msg::TeamFinder::UITeamfinder_Leaver_Notify(leaver, "t", 1, "t"); },
    };
    for (std::size_t i = 0; i < endings.size(); ++i) {
        rec.clear();
        fromWorker([] {
            Msg::TeamFinder::UITeamfinder_ShowCountDown_Notify("t", 1, "t");
            Msg::TeamFinder::UITeamfinder_CountDownUpdate_Notify(120, 7, "t", 1, "t");
        });
        // The worker's calls are only queued at this point. The flag may change only once drain()
        // has run them on the test's thread.
        EXPECT_FALSE(finder->getFlag());
        drain();
        EXPECT_TRUE(finder->getFlag());
        fromWorker(endings[i]);
        drain();
        EXPECT_FALSE(finder->getFlag()) << "ending " << i;
        std::vector<std::string> expected = {"show()", "tick(120u,7u)"};
        // Index 5 is the leaver ending, the only one that also relays a signal of its own, and it
        // does so before the hide. Reordering the endings means changing this index too.
        if (i == 5)
            expected.push_back(fakes::call("leaver", leaver));
        expected.push_back("hide()");
        EXPECT_EQ(rec.seen, expected) << "ending " << i;
    }
    // Hidden again although nothing was shown.
    rec.clear();
    // The hide signal is sent whatever the flag says, so listeners have to accept a hide without
    // an earlier show. The dismiss argument is false here and true in the table, and both lead to
    // a hide.
    fromWorker([] { Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(false, "t", 1, "t"); });
    drain();
    EXPECT_EQ(rec.seen, std::vector<std::string>{"hide()"});
}

TEST_F(TeamServicesTest, SoloQueueRequestAndSharedValues)
{
    rec.on(Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke, "bus.solo");
    finder->singlePlayerJoinQueue(2);
    ASSERT_EQ(rec.seen.size(), 1u);
    // The first 12 characters cover the name and the queue argument. The rest carries the calling
    // function, which is searched for by name so that the test does not depend on the remaining
    // text.
    EXPECT_EQ(rec.seen[0].substr(0, 12), "bus.solo(2u,");
    EXPECT_NE(rec.seen[0].find("UISvcTeamFinder::singlePlayerJoinQueue"), std::string::npos);
    // The getters read the shared state at the moment of the call, as no update() runs between
    // these writes and the checks. The numbers 2 and 3 differ, so reading the wrong field would
    // show.
    DataPool::LogicState::matchmakingState_->soloMode = 1;
    groupMode(2);
    DataPool::LogicState::gameserverState_->aiDifficulty() = 3;
    EXPECT_TRUE(finder->isQueueFlagSet());
    EXPECT_EQ(finder->getQueueValue(), 2);
    EXPECT_EQ(finder->getGameServerByte(), 3);
}

// Leaving mode 1 does not touch the options at once: the service asks for a swap and remembers the
// map until a status update arrives. Both requests are pending together, and each update takes up
// one of them.
TEST_F(TeamServicesTest, ModeChangesOutOfBotMatchWaitForTheSwap)
{
    rec.on(Msg::Tmm::NotifySwapGroupType, "swap");
    rec.on(Msg::Tmm::NotifyGameOptionsChanged, "options");
    rec.on(UiMsg::Teamfinder_UpdateStatus_Notify, "updated");
    groupMode(1);
    match->setGameMode(1);
    EXPECT_TRUE(rec.seen.empty()) << "the mode already current";
    match->setGameMode(2);
    match->setGameMode(0);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"swap(null)", "swap(null)"}));
    EXPECT_EQ(match->pendingMap(), 6u);

    rec.clear();
    update(); // the second map first
    EXPECT_EQ(match->options().mapId, 3);
    EXPECT_EQ(match->options().mapName, "duskhollow");
    EXPECT_EQ(match->options().option1, 0);
    update(); // then the main map
    EXPECT_EQ(match->options().mapName, "brackmoor");
    // Two updates gave exactly two signals, so each swap sent the options once and neither update
    // was passed on as an ordinary one.
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].substr(0, 8), "options(") << "no update signal for a consumed swap";

    // With nothing pending the server's options are taken.
    Data::GameServerData& server = *DataPool::LogicState::gameserverState_;
    // The values differ so that a mixed-up index shows: option1 is expected to be 7 from index 3,
    // option2 8 from index 4, and aiDifficulty 2 from index 2. The 9 at index 0 turns up in none
    // of the checked fields.
    const uint8_t bytes[6] = {9, 3, 2, 7, 8, 0};
    std::copy(bytes, bytes + 6, server.options);
    server.mapName = "duskhollow";
    server.gameModes = "sd|";
    server.regions = "EU|";
    rec.clear();
    update();
    // Options taken from the server are not sent back to it; only the update signal goes out.
    EXPECT_EQ(rec.seen, std::vector<std::string>{"updated()"});
    const Data::GameOptions& o = match->options();
    EXPECT_EQ((std::vector<int>{o.mapId, o.option1, o.option2, o.aiDifficulty, o.option4}),
              (std::vector<int>{3, 7, 8, 2, 0}));
    EXPECT_EQ(o.modes, "sd|");
    EXPECT_EQ(o.regions, "EU|");
}

// From mode 0, a change to mode 2 takes effect inside the call and sends the options without a
// swap. Only the later change to mode 1 has to wait for an update.
TEST_F(TeamServicesTest, MapChangesAndDifficultySendTheOptionsRecord)
{
    boost::shared_ptr<void> sent;
    boost::signals2::scoped_connection c(
        Msg::Tmm::NotifyGameOptionsChanged.connect([&](boost::shared_ptr<void> o) { sent = o; }));
    rec.on(Msg::Tmm::NotifySwapGroupType, "swap");
    groupMode(0);
    match->setGameMode(0);
    EXPECT_FALSE(sent);
    match->setGameMode(2);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent.get(), &match->options()) << "the kept record, not a copy";
    EXPECT_EQ(match->options().mapName, "duskhollow");

    // The map already named still resets modes and option 4.
    groupMode(2);
    const_cast<Data::GameOptions&>(match->options()).modes = "xx|";
    // The current mode must differ from 2 again, or setGameMode(2) would return early as it does
    // for an unchanged mode. The modes text was spoiled by hand, so "ap|" can only come from the
    // reset.
    groupMode(0);
    sent.reset();
    match->setGameMode(2);
    EXPECT_TRUE(sent);
    EXPECT_EQ(match->options().modes, "ap|");

    sent.reset();
    // Writing back the value already held sends nothing; the signal follows a real change only.
    match->setOptionByte(match->getOptionByte());
    EXPECT_FALSE(sent);
    match->setOptionByte(3);
    EXPECT_TRUE(sent);
    EXPECT_EQ(match->getOptionByte(), 3);

    match->setGameMode(1);
    EXPECT_EQ(rec.seen, std::vector<std::string>{"swap(null)"});
    EXPECT_EQ(match->options().mapName, "duskhollow") << "unchanged until the next update";
    groupMode(1);
    EXPECT_TRUE(match->getMatchmakingFlags());
    EXPECT_EQ(match->getMatchmakingValue(), 1);
    // Leaving mode 1 makes a map pending again, and clearOptionFlags() drops it, so no later
    // update would apply it.
    match->setGameMode(0);
    match->clearOptionFlags();
    EXPECT_EQ(match->pendingMap(), 0u);
}

// ---- Store prices ---------------------------------------------------------------------------------

TEST_F(TeamServicesTest, PricesAreAskedForTheHeroAndItsPricedSkins)
{
    boost::shared_ptr<UISvcStore> prices = svc<UISvcStore>(SvcStore);
    boost::shared_ptr<std::string> ids;
    boost::signals2::scoped_connection c(Msg::StoreRequest::RequestProductPrice.connect(
        [&](int kind, const std::string& account, boost::shared_ptr<std::string> i) {
            ids = i;
            EXPECT_EQ(kind, 11);
            EXPECT_EQ(account, "42");
        }));
    chat().accountId = "42";
    // These addresses are made up and serve only as keys into the fake store's heroes. Nothing may
    // dereference them.
    const HeroProduct* hero = reinterpret_cast<const HeroProduct*>(0x10);
    const HeroProduct* bare = reinterpret_cast<const HeroProduct*>(0x20);
    // A skin whose number is 0 is left out of the request: Skin_2 is dropped, while Skin_1 with 3
    // and Skin_3 with 1 stay, in their stored order after the hero.
    store->heroes[hero] = {"Hero_Ayla", {{"Skin_1", 3}, {"Skin_2", 0}, {"Skin_3", 1}}};
    store->heroes[bare] = {"Hero_Bren", {{"Skin_9", 0}}};
    // A null hero sends no request at all, rather than one with an empty list.
    prices->requestProductPrices(nullptr);
    EXPECT_FALSE(ids);
    prices->requestProductPrices(hero);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, "Hero_Ayla,Skin_1,Skin_3");
    prices->requestProductPrices(bare);
    EXPECT_EQ(*ids, "Hero_Bren");
}

TEST_F(TeamServicesTest, PriceAnswerIsAppliedAndAnnouncedOnlyOnSuccess)
{
    rec.on(UiMsg::ProductPrice_Ready_Notify, "prices");
    boost::shared_ptr<Data::ProductPriceResponse> good(new Data::ProductPriceResponse);
    boost::shared_ptr<Data::ProductPriceResponse> bad(new Data::ProductPriceResponse);
    // The error code is the only difference between the two answers. The bad one is sent first, so
    // a failure must not keep the next answer from being announced.
    bad->errorCode = 5;
    fromWorker([&] {
        Msg::StoreRequest::ReceiveProductPrice(bad);
        Msg::StoreRequest::ReceiveProductPrice(good);
    });
    EXPECT_TRUE(store->calls.empty());
    drain();
    EXPECT_EQ(store->calls.size(), 2u) << "both reach the store";
    EXPECT_EQ(rec.seen, std::vector<std::string>{"prices()"});
}

} // namespace
