// A level-reward claim that gets no answer of the server's against the local world's master: the
// exchange fails, the answer is cut off or does not decrypt, the claim cannot go out, or the
// answer is late. The reward window, clicked through the level-up overlay, lets the player claim
// again, and the window is left once a claim is answered.
#include <gtest/gtest.h>

#include "Data/ChatStructure.h"
#include "Data/LevelRewards.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "LocalWorld.h"
#include "MasterFixtures.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Profile/CWWidgetUpgradeReward.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UILogic.h"
#include "VkNet.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"
#include "lobby/View/WebPageServer.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// How the first claim goes wrong.
enum class Loss { HttpError, CutOff, Undecryptable, NoCookie };

class RewardClaimWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerResourcePacks());
        world.reset(new peers::LocalWorld());
        config.reset(new chrome_test::ConfigFolder(world->netIni()));
        const peers::SampleAccount& account = world->account();
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = account.accountId;
        createLobbyUI();
        SingletonT<UILogic>::create();
        SingletonT<UILogic>::getInstance()->init();
        SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
        setCookie(account.cookie);
        conn.reset(new connection::TzMasterConnImp(createHttplink()));
        conn->init();
        // The network module's part: the claim goes to the master connection.
        wiring.emplace_back(Msg::StoreRequest::RequestSelectReward.connect(
            [this](boost::shared_ptr<void> selection) { conn->sendSelectReward(selection); }));

        window.resize(1280, 800);
        overlay = new CWWidgetLevelUp(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        left.reset(new QSignalSpy(overlay, SIGNAL(confirmed())));
        // A gift without product and the gold instead.
        boost::shared_ptr<Data::LevelRewards> rewards(new Data::LevelRewards(9));
        rewards->items.push_back(new Data::LevelRewardItem{900, 1, 1});
        rewards->items.push_back(new Data::LevelRewardItem{-1, 50, 2});
        overlay->setRewards(rewards);
        overlay->show();
        overlay->raise();
        window_test::settle();
        ASSERT_NE(reward(), nullptr);
    }
    void TearDown() override
    {
        left.reset();
        wiring.clear();
        delete overlay;
        if (conn) {
            conn->close();
            conn.reset();
        }
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        DataPool::LogicState::releaseSessionRecords();
        setCookie(std::string());
        config.reset();
        world.reset();
    }

    static void setCookie(const std::string& cookie)
    {
        auto& net = SingletonT<VkNet>::getInstance();
        boost::atomic_store(&net->loginCookie_,
                            cookie.empty() ? boost::shared_ptr<std::string>() : boost::make_shared<std::string>(cookie));
    }

    // The answer the world's master gives to a claim.
    peers::FakeMasterServer::Reply acceptedReply() const
    {
        peers::FakeMasterServer::Reply reply;
        reply.body = peers::MasterFixtures().bodies().at("/level_reward");
        reply.keyText = world->account().cookie;
        return reply;
    }

    bool pumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            while (SingletonT<UILogic>::getInstance()->pollOne()) {
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void click(QWidget* w, QPoint local)
    {
        window_test::clickAt(&window, window_test::inWindow(w, local));
        window_test::settle();
    }
    CWWidgetUpgradeReward* reward() const { return overlay->rewardWindow(); }
    CWGeneralButton* yes() const { return reward()->form().yes; }
    void pickGold() { click(reward()->form().pageRewards->cards().at(1), QPoint(69, 60)); }
    void pressOk() { click(yes(), yes()->rect().center()); }
    int claims() const
    {
        int n = 0;
        for (const auto& r : world->master().requests())
            n += r.path == "/level_reward";
        return n;
    }
    // The claim can be made again: OK shows and takes a press, the overlay still covers the lobby.
    bool canClaimAgain() const
    {
        return reward() && yes()->isVisible() && yes()->isEnabled() && left->isEmpty();
    }

    std::unique_ptr<peers::LocalWorld> world;
    std::unique_ptr<chrome_test::ConfigFolder> config;
    std::unique_ptr<connection::TzMasterConnImp> conn;
    std::vector<boost::signals2::scoped_connection> wiring;
    QWidget window;
    CWWidgetLevelUp* overlay = nullptr;
    std::unique_ptr<QSignalSpy> left;
};

class LostClaim : public RewardClaimWorld, public ::testing::WithParamInterface<Loss>
{
};

TEST_P(LostClaim, LetsThePlayerClaimAgainAndLeave)
{
    peers::FakeMasterServer::Reply lost = acceptedReply();
    switch (GetParam()) {
    case Loss::HttpError:
        lost.status = 500;
        break;
    case Loss::CutOff:
        lost.truncate = true;
        break;
    case Loss::Undecryptable:
        // Enciphered under another login's cookie: the padding does not check out.
        lost.keyText = "not-this-players-cookie";
        break;
    case Loss::NoCookie:
        setCookie(std::string());
        break;
    }
    world->master().setReply("/level_reward", lost);

    pickGold();
    ASSERT_TRUE(yes()->isEnabled());
    pressOk();
    const int sent = GetParam() == Loss::NoCookie ? 0 : 1;
    ASSERT_TRUE(pumpUntil([&] { return claims() == sent && canClaimAgain(); }, std::chrono::seconds(20)))
        << "claims " << claims() << ", window left " << left->count();
    EXPECT_TRUE(overlay->isVisible());

    // The server is back: the second claim is answered and the window is left.
    setCookie(world->account().cookie);
    world->master().setReply("/level_reward", acceptedReply());
    pressOk();
    ASSERT_TRUE(pumpUntil([&] { return left->count() == 1; }));
    EXPECT_EQ(claims(), sent + 1);
    EXPECT_FALSE(overlay->isVisible());
}

INSTANTIATE_TEST_SUITE_P(RewardClaimWorld, LostClaim,
                         ::testing::Values(Loss::HttpError, Loss::CutOff, Loss::Undecryptable, Loss::NoCookie));

// The refusal of the server still closes the window: only a missing answer offers the claim again.
TEST_F(RewardClaimWorld, ARefusedClaimClosesTheWindow)
{
    peers::FakeMasterServer::Reply refused = acceptedReply();
    refused.body = "a:1:{s:7:\"success\";b:0;}";
    world->master().setReply("/level_reward", refused);
    pickGold();
    pressOk();
    ASSERT_TRUE(pumpUntil([&] { return left->count() == 1; }));
    EXPECT_EQ(claims(), 1);
}

// An answer that does not come within the claim wait frees the buttons; when it comes after all,
// it is still taken.
TEST_F(RewardClaimWorld, AnAnswerThatDoesNotComeFreesTheClaimAfterTheWait)
{
    reward()->setClaimWaitMs(300);
    auto release = std::make_shared<std::atomic<bool>>(false);
    peers::FakeMasterServer::Reply held = acceptedReply();
    held.beforeAnswer = [release] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!*release && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    world->master().setReply("/level_reward", held);
    pickGold();
    pressOk();
    EXPECT_FALSE(yes()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return canClaimAgain(); }, std::chrono::seconds(3)));
    EXPECT_EQ(claims(), 1);
    *release = true;
    ASSERT_TRUE(pumpUntil([&] { return left->count() == 1; }));
}

} // namespace
