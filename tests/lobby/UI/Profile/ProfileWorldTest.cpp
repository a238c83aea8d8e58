// The player-data pages against the local world: the requests go through the master connection
// to the world's fake master server, the answers come back through the real UI services, and the
// own and a friend's pages open with their tabs, match records and level-reward page.
#include <gtest/gtest.h>

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "LocalWorld.h"
#include "Msg/Auth.h"
#include "SingletonT.h"
#include "UI/Profile/CWMatchRecordTab.h"
#include "UI/Profile/CWWidgetInfoPage.h"
#include "UI/Profile/CWWidgetMatchRecord.h"
#include "UI/Profile/CWWidgetMatchRecordCard.h"
#include "UI/Profile/CWWidgetUserData.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "UILogic.h"
#include "VkNet.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"
#include "lobby/View/WebPageServer.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <boost/thread/thread.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Runs both pages against a fake master and web server inside the test. A page's request goes
// through a signal to conn and on to the world; the answer has to come back to the GUI thread, so
// tests wait with pumpUntil() instead of checking at once.
class ProfileWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerResourcePacks());
        // The world comes first because the configuration folder is made from its network
        // settings, and the account data below is read from it too.
        world.reset(new peers::LocalWorld());
        config.reset(new chrome_test::ConfigFolder(world->netIni()));
        const peers::SampleAccount& account = world->account();
        DataPool::LogicState::allocateRecords();
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.accountId = account.accountId;
        chat.nickname = account.nickname;
        chat.users[account.accountId].name = account.nickname;
        chat.users[account.accountId].relation = Data::UserBasicInfo::RelationSelf;
        // Registers every sample buddy as a friend, so that a name such as "Wren" is known in the
        // chat state.
        for (const peers::SampleAccount::Buddy& buddy : account.buddies) {
            chat.users[buddy.accountId].name = buddy.nickname;
            chat.users[buddy.accountId].relation = Data::UserBasicInfo::RelationBuddy;
        }
        createLobbyUI();
        SingletonT<UILogic>::create();
        SingletonT<UILogic>::getInstance()->init();
        SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());

        auto& net = SingletonT<VkNet>::getInstance();
        // Stores the pointer atomically, so a thread that loads it atomically sees either the old
        // or the new cookie. It is in place before the connection is made and any request is sent.
        boost::atomic_store(&net->loginCookie_, boost::shared_ptr<std::string>(new std::string(account.cookie)));
        conn.reset(new connection::TzMasterConnImp(createHttplink()));
        conn->init();
        // The network module's part: the two requests go to the master connection.
        wiring.emplace_back(Msg::Auth::UserData_Required_Invoke.connect(
            [this](const std::string& name, const std::string& file, int line, const std::string& function) {
                conn->sendNewUserDataRequest(name, file, line, function);
            }));
        wiring.emplace_back(Msg::Auth::MatchRecord_Required_Notify.connect(
            [this](int id, const std::string& name) { conn->sendGetMatchRecord(id, name); }));

        QWidget* both = new QWidget(&window);
        both->resize(1280, 730);
        own = new CWWidgetUserData(both);
        own->setViewMode(1);
        other = new CWWidgetUserData(both);
        other->setViewMode(2);
        window.resize(1280, 730);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // The order matters: first no new request can reach the connection, then the connection
        // closes, then the pages go while the UI logic still exists. Configuration and world come
        // last, as the rest was built on them.
        wiring.clear();
        // SetUp may have stopped early at a failed assertion, before the connection was made. The
        // deletes below need no such check, since deleting a null pointer does nothing.
        if (conn) {
            conn->close();
            conn.reset();
        }
        delete own;
        delete other;
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        DataPool::LogicState::releaseSessionRecords();
        config.reset();
        world.reset();
    }

    // Runs the GUI thread's handlers and events until cond holds or the deadline passes.
    bool pumpUntil(const std::function<bool()>& cond)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Drains all handlers waiting for the GUI thread before Qt's events get their turn.
            // The short sleep afterwards leaves the other threads time to deliver more.
            while (SingletonT<UILogic>::getInstance()->pollOne()) {
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void click(QWidget* w, QPoint local = QPoint(-1, -1))
    {
        // As in the other profile fixture, a negative x selects the widget's centre.
        if (local.x() < 0)
            local = w->rect().center();
        window_test::clickAt(&window, window_test::inWindow(w, local));
        window_test::settle();
    }
    int cards(CWWidgetUserData* page, int tab) const
    {
        // -1 means the records page has not been made yet, which differs from 0 for an empty list.
        // A waiting condition can thus call this at any time.
        return page->matchRecordPage() ? page->matchRecordPage()->tabs()[tab]->recordList()->count() : -1;
    }
    CWWidgetMatchRecordCard* card(CWWidgetUserData* page, int tab, int row) const
    {
        // Needs an existing records page and row, so call it only after cards() has reported
        // enough rows. The result is null if the row holds another kind of widget.
        QListWidget* list = page->matchRecordPage()->tabs()[tab]->recordList();
        return qobject_cast<CWWidgetMatchRecordCard*>(list->itemWidget(list->item(row)));
    }
    int webRequests(const std::string& path) const
    {
        int n = 0;
        for (const auto& r : world->web().requests())
            n += r.path == path;
        return n;
    }

    std::unique_ptr<peers::LocalWorld> world;
    std::unique_ptr<chrome_test::ConfigFolder> config;
    std::unique_ptr<connection::TzMasterConnImp> conn;
    std::vector<boost::signals2::scoped_connection> wiring;
    QWidget window;
    CWWidgetUserData* own = nullptr;
    CWWidgetUserData* other = nullptr;
};

TEST_F(ProfileWorld, TheOwnPageOpensWithItsTabsRecordsAndLevelRewards)
{
    UISignals::instance()->showSelfData();
    // The info page exists only once the page has opened, so this wait must come before its form
    // is read.
    ASSERT_TRUE(pumpUntil([&] { return own->isVisible(); }));
    const CWWidgetInfoPage::Form& info = own->infoPage()->form();
    EXPECT_EQ(info.nickname->text(), "LocalPlayer");
    EXPECT_EQ(info.lvl->text(), "7");
    EXPECT_EQ(info.lblCmt->text(), "24");
    EXPECT_EQ(info.lblMwt->text(), "6");
    EXPECT_EQ(info.heros->count(), 2);
    EXPECT_TRUE(info.bagContainer->isVisible());
    for (int n : {1, 2, 3, 4, 6, 7})
        EXPECT_TRUE(own->form().btn[n - 1]->isVisible()) << n;
    // The level-reward page is fetched from the fake web server on its own, so its request may
    // come after the page is already visible.
    EXPECT_TRUE(pumpUntil([&] { return webRequests("/fun/t10/2.2/rewards.php") > 0; }));

    // btn[6] is tab 7, the match records.
    click(own->form().btn[6]);
    // Waits for the full count, because the records arrive after the click; reading a row earlier
    // could hit one that is not there.
    ASSERT_TRUE(pumpUntil([&] { return cards(own, 0) == 3; }));
    CWWidgetMatchRecordCard* first = card(own, 0, 0);
    EXPECT_EQ(first->matchId(), "9101");
    EXPECT_EQ(first->form().labelProp->text(), "3/1/5");
    EXPECT_EQ(first->form().labelGameType->text(), QString::fromUtf8("经典地图"));
    EXPECT_EQ(card(own, 0, 1)->form().labelGameType->text(), QString::fromUtf8("经典地图"));

    QTabBar* bar = own->matchRecordPage()->form().tabWidget->tabBar();
    // tabRect() is in the tab bar's own coordinates, which is what click() expects for a position
    // inside the bar.
    click(bar, bar->tabRect(1).center());
    ASSERT_TRUE(pumpUntil([&] { return cards(own, 1) == 2; }));
    EXPECT_EQ(card(own, 1, 0)->form().labelGameType->text(), "Duskhollow");
}

TEST_F(ProfileWorld, AFriendsPageOpensWithTwoTabs)
{
    UISignals::instance()->showUserInfo("Wren");
    ASSERT_TRUE(pumpUntil([&] { return other->isVisible(); }));
    // The friend's answer must open only the second page, although both pages listen to the same
    // signals.
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(other->infoPage()->form().nickname->text(), "Wren");
    EXPECT_FALSE(other->infoPage()->form().bagContainer->isVisible());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(other->form().btn[n - 1]->isVisible(), n == 1 || n == 7) << n;
    // With the tabs between hidden, the match records tab moves up next to the first one.
    EXPECT_EQ(other->form().btn[6]->x(), 334);

    click(other->form().btn[6]);
    ASSERT_TRUE(pumpUntil([&] { return cards(other, 0) == 3; }));
    // The third row holds the third id, so the cards keep the order of the record's ids.
    EXPECT_EQ(card(other, 0, 2)->matchId(), "9103");
}

} // namespace
