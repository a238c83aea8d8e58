/*
 * Builds the surroundings in which the profile pages run without a network. SetUp fills the chat
 * state with the own account and one friend, starts the UI logic with four real services and
 * connects spies that turn outgoing signals into strings in requests. Nothing answers those
 * requests by itself: a test builds a record with userData() or matchRecord() and raises the
 * return signal through answerUserData() or answerMatch(). Widgets must go through host() before
 * click() or moveMouse(), since the input is sent to the shown window. TearDown undoes the setup,
 * widgets before the singletons.
 */
#include "ProfileTestSupport.h"

#include "../Store/StoreTestSupport.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Services/UISvcMatchRecord.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcUserData.h"
#include "Services/UISvcZuPrivilege.h"
#include "UILogic.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

namespace profiletest {

// Level and experience are texts, as the record stores them. The experience 340 lies between the
// bounds 300 and 400, so 40 of 100 points into the level. Modes 2 and 5 get results but no match
// ids; addMatches() supplies those.
boost::shared_ptr<Data::NewUserDataStructure> userData(const std::string& name, const std::string& accountId,
                                                      const std::string& level)
{
    auto data = boost::make_shared<Data::NewUserDataStructure>();
    data->nickname = name;
    data->accountId = accountId;
    data->level = level;
    data->levelExp = "340";
    data->levelLower = "300";
    data->levelUpper = "400";
    data->accountRank = 3;
    data->likedNum = 5;
    data->selectedIcon = "";
    Data::GameModeStat classic;
    classic.wins = 11;
    classic.losses = 9;
    classic.gamesPlayed = 20;
    Data::GameModeStat dusk;
    dusk.wins = 6;
    dusk.losses = 4;
    dusk.gamesPlayed = 10;
    data->gameModes[2] = classic;
    data->gameModes[5] = dusk;
    Data::FavouriteHero hero;
    hero.heroName = "Hero_Foo";
    hero.heroId = "101";
    hero.proficiency.hero = "Hero_Foo";
    hero.proficiency.level = "3";
    data->favouriteHeroes.push_back(hero);
    return data;
}

// Ids and dates are pushed in pairs so that equal indexes belong together. With n 3 the ids are
// 7001, 7002 and 7003; i % 10 keeps the day at two digits and repeats it after ten matches.
void addMatches(Data::NewUserDataStructure& data, int32_t mode, int n, int firstId)
{
    Data::GameModeStat& stat = data.gameModes[mode];
    for (int i = 0; i < n; ++i) {
        stat.matchIds.push_back(std::to_string(firstId + i));
        stat.matchDates.push_back("2026-12-1" + std::to_string(i % 10));
    }
}

boost::shared_ptr<Data::MatchStatStructure> matchRecord(int32_t mode, const std::string& matchId,
                                                       const std::string& player, const std::string& map)
{
    auto record = boost::make_shared<Data::MatchStatStructure>();
    record->matchClass = mode;
    record->matchId = matchId;
    record->map = map;
    record->date = "2026-12-13";
    for (int s = 0; s < Data::MatchStatStructure::kPlayerSlots; ++s) {
        Data::MatchPlayerStat& p = record->players[s];
        p.nickname = "other" + std::to_string(s);
        p.accountId = std::to_string(3000 + s);
        p.heroClientName = "Hero_Bar";
        p.matchId = matchId;
        p.date = record->date;
    }
    // Has to follow the loop, which would overwrite these values. Match id and date stay as the
    // loop set them.
    Data::MatchPlayerStat& own = record->players[3];
    own.nickname = player;
    own.heroClientName = "Hero_Foo";
    own.level = "14";
    own.heroKills = "7";
    own.deaths = "2";
    own.heroAssists = "9";
    own.proficiency.level = "3";
    own.teamWon = true;
    return record;
}

void ProfileFixture::SetUp()
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    storetest::resetProducts();
    // Must come before the next line, which dereferences the chat state.
    DataPool::LogicState::allocateRecords();
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.accountId = kOwnId;
    chat.nickname = kOwnName;
    chat.users[kOwnId].name = kOwnName;
    chat.users[kOwnId].relation = Data::UserBasicInfo::RelationSelf;
    chat.users[kFriendId].name = kFriendName;
    chat.users[kFriendId].relation = Data::UserBasicInfo::RelationBuddy;
    createLobbyUI();
    SingletonT<UILogic>::create();
    // Declares the test's own thread to be the UI thread. The tests look at a page right after an
    // answer, without pumping a queue in between.
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    SingletonT<UISvcRegistry>::create();
    SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
        switch (id) {
        case SvcUserData:
            return boost::make_shared<UISvcUserData>();
        case SvcPersonalInfo:
            return boost::make_shared<UISvcPersonalInfo>();
        case SvcZuPrivilege:
            return boost::make_shared<UISvcZuPrivilege>();
        case SvcMatchRecord:
            return boost::make_shared<UISvcMatchRecord>();
        default:
            // Other service ids get an empty pointer, so only the four above exist in the tests.
            return boost::shared_ptr<UISvcBase>();
        }
    });
    // The spies only write down what was asked. As scoped connections they disconnect when the
    // vector is cleared.
    spies_.emplace_back(Msg::Auth::UserData_Required_Invoke.connect(
        [this](const std::string& name, const std::string&, int, const std::string&) {
            requests.push_back("userData(" + name + ")");
        }));
    spies_.emplace_back(Msg::Lobby::RequestUserIdentifier.connect(
        [this](const std::string& id) { requests.push_back("identifier(" + id + ")"); }));
    spies_.emplace_back(Msg::Auth::MatchRecord_Required_Notify.connect([this](int id, const std::string& name) {
        requests.push_back("match(" + std::to_string(id) + "," + name + ")");
    }));
    spies_.emplace_back(Msg::Chat::ChatBuddy_Add_Invoke.connect(
        [this](const std::string& name, const std::string&, int, const std::string&) {
            requests.push_back("addBuddy(" + name + ")");
        }));
}

void ProfileFixture::TearDown()
{
    // Disconnects first, so nothing raised during the teardown reaches the spies.
    spies_.clear();
    // The window is a member and would outlive the singletons destroyed below, so its children are
    // deleted here by hand. findChildren() returns its own list, so deleting while looping is
    // fine.
    for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    SingletonT<UISvcRegistry>::destroy();
    SingletonT<UILogic>::destroy();
    releaseLobbyUI();
    DataPool::LogicState::releaseSessionRecords();
}

// The parent is set before the window is shown, because showing a window also shows its children
// that were not explicitly hidden. The pointer then starts at (1279, 729), the last pixel of the
// 1280 by 730 window.
void ProfileFixture::host(QWidget* w)
{
    window.resize(1280, 730);
    w->setParent(&window);
    w->move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer comes in from outside, as a player's does.
    QCursor::setPos(window.mapToGlobal(QPoint(1279, 729)));
    QApplication::processEvents();
}

void ProfileFixture::click(QWidget* w, QPoint local)
{
    // A negative x stands for "no position given" and selects the centre; for a widget of 100 by
    // 40 that is (49, 19).
    if (local.x() < 0)
        local = w->rect().center();
    window_test::clickAt(&window, window_test::inWindow(w, local));
    window_test::settle();
}

void ProfileFixture::moveMouse(QWidget* w, QPoint local)
{
    // Through the platform's cursor, so the pointer's position and QCursor::pos() agree.
    QCursor::setPos(window.mapToGlobal(window_test::inWindow(w, local)));
    QApplication::processEvents();
}

void ProfileFixture::answerUserData(const boost::shared_ptr<Data::NewUserDataStructure>& record)
{
    // Raising the signal runs the connected handlers before the call returns.
    Msg::Lobby::UIUserData_Return_Notyfify(record, "test", 0, "answerUserData");
}

void ProfileFixture::answerMatch(const boost::shared_ptr<Data::MatchStatStructure>& record)
{
    Msg::Lobby::UIMatchRecord_Return_Notify(record);
}

bool waitFor(const std::function<bool()>& cond, int ms)
{
    // Keeps processing events while it waits and returns false if the condition is still unmet
    // after ms milliseconds.
    return QTest::qWaitFor(cond, ms);
}

} // namespace profiletest
