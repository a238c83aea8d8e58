/*
 * Builds match records for the statistics tests and sets up, then tears down, the application
 * state their widgets read. The builder starts from a complete ten-player record, and its chained
 * setters change single facts. The fixture creates the session records, lobby UI, logic and
 * services, swaps in two fun statistics, and undoes this in reverse once the widgets are deleted.
 * The signal spies connect last and go first, so the creation and release of the services is not
 * logged.
 */
#include "MatchStatsTestSupport.h"

#include <QCursor>
#include <QTest>
#include <QWindow>

#include <boost/shared_ptr.hpp>
#include <boost/make_shared.hpp>

#include "../Store/StoreTestSupport.h"
#include "Controllers/UISignals.h"
#include "Products/Artifact.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "DataResLoader/GameDataConfig.h"
#include "LobbyUI.h"
#include "Msg/Chat.h"
#include "Services/UISvcMatchRecord.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UILogic.h"
#include "lobby/View/WindowTestSupport.h"

namespace matchstatstest {

RecordBuilder::RecordBuilder()
{
    record_.matchClass = 1;
    record_.localTeamWon = true;
    record_.winningTeam = "1";
    record_.matchId = "555";
    for (int s = 0; s < Data::MatchStatStructure::kPlayerSlots; ++s) {
        Data::MatchPlayerStat& p = record_.players[s];
        p.accountId = std::to_string(2000 + s);
        p.nickname = "p" + std::to_string(s);
        p.heroClientName = s % 2 ? "Hero_Bar" : "Hero_Foo";
        p.level = "12";
        p.newLevel = "12";
        p.matchId = "555";
        // Slots 0 to 4 form team "1", the winning team set above, so the default record is a win
        // for a player in those slots.
        p.team = s < 5 ? "1" : "2";
        p.proficiency.level = "3";
    }
}

// The account id becomes the one ownId() returns, but the slot keeps its nickname: local(6) makes
// "p6" the local player.
RecordBuilder& RecordBuilder::local(int slot)
{
    record_.players[slot].accountId = "1001";
    record_.localPlayerName = record_.players[slot].nickname;
    record_.localPosition = slot;
    return *this;
}

// Replaces the whole entry by a default one, so anything set earlier for this slot is lost.
RecordBuilder& RecordBuilder::emptySeat(int slot)
{
    record_.players[slot] = Data::MatchPlayerStat();
    return *this;
}

RecordBuilder& RecordBuilder::matchClass(int value)
{
    record_.matchClass = value;
    return *this;
}

RecordBuilder& RecordBuilder::won(bool value)
{
    record_.localTeamWon = value;
    return *this;
}

RecordBuilder& RecordBuilder::liked(int accountId)
{
    record_.likedAccountIds.insert(accountId);
    return *this;
}

// Writes to the local player's slot, or to slot 0 while localPosition is negative, so local() has
// to come first for any other slot. A field missing from the table makes at() throw
// std::out_of_range.
RecordBuilder& RecordBuilder::performance(const std::string& field, const std::string& value)
{
    Data::MatchPlayerStat& p = record_.players[record_.localPosition < 0 ? 0 : record_.localPosition];
    static const std::map<std::string, std::string Data::MatchPlayerStat::*> fields = {
        {"oldLevel", &Data::MatchPlayerStat::oldLevel}, {"preMatchExp", &Data::MatchPlayerStat::preMatchExp},
        {"totalExp", &Data::MatchPlayerStat::totalExp}, {"newLevel", &Data::MatchPlayerStat::newLevel},
        {"newLevelUpper", &Data::MatchPlayerStat::newLevelUpper},
        {"cafeCoinBonus", &Data::MatchPlayerStat::cafeCoinBonus},
        {"productBonusGc", &Data::MatchPlayerStat::productBonusGc},
        {"cafeExpBonus", &Data::MatchPlayerStat::cafeExpBonus},
        {"productBonusExp", &Data::MatchPlayerStat::productBonusExp},
        {"timeLimitCoinBonus", &Data::MatchPlayerStat::timeLimitCoinBonus},
        {"zuVipCoinBonus", &Data::MatchPlayerStat::zuVipCoinBonus},
        {"zuVipTeamCoinBonus", &Data::MatchPlayerStat::zuVipTeamCoinBonus},
        {"zuBlueCoinBonus", &Data::MatchPlayerStat::zuBlueCoinBonus},
        {"zuBlueTeamCoinBonus", &Data::MatchPlayerStat::zuBlueTeamCoinBonus},
        {"cafeTeamCoinBonus", &Data::MatchPlayerStat::cafeTeamCoinBonus},
        {"netcafe2CoinBonus", &Data::MatchPlayerStat::netcafe2CoinBonus}};
    // The record keeps goldCoins as a number, unlike the text fields, so std::stoi must be able to
    // read the value; it throws otherwise.
    if (field == "goldCoins")
        p.goldCoins = std::stoi(value);
    else
        p.*fields.at(field) = value;
    return *this;
}

Spies::Spies()
{
    // Scoped connections end by themselves when bus_ is destroyed, unlike the Qt connections
    // below.
    bus_.emplace_back(Msg::Chat::ChatPraiseSignal.connect([this](int match, int self, int target) {
        seen.push_back("praise(" + std::to_string(match) + "," + std::to_string(self) + "," + std::to_string(target) + ")");
    }));
    bus_.emplace_back(Msg::Chat::ChatBuddy_Add_Invoke.connect(
        [this](const std::string& name, const std::string&, int, const std::string&) { seen.push_back("addBuddy(" + name + ")"); }));
    hub_.push_back(QObject::connect(UISignals::instance(), &UISignals::showUserInfoSig,
        [this](std::string name) { seen.push_back("showUserInfo(" + name + ")"); }));
    hub_.push_back(QObject::connect(UISignals::instance(), &UISignals::showArtifactIntroSig,
        [this](const Artifact*) { seen.push_back("showArtifactIntro"); }));
}

Spies::~Spies()
{
    // These lambdas were connected without a receiver object, so Qt would go on calling them with
    // a dangling this for as long as the hub lives.
    for (const QMetaObject::Connection& c : hub_)
        QObject::disconnect(c);
}

void MatchStatsFixture::SetUp()
{
    storetest::resetProducts();
    // Has to precede the next lines, which write to chatState_.
    DataPool::LogicState::allocateRecords();
    DataPool::LogicState::chatState_->accountId = ownId();
    DataPool::LogicState::chatState_->nickname = "p0";
    createLobbyUI();
    SingletonT<UILogic>::create();
    // The thread running the test acts as the UI thread.
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    SingletonT<UISvcRegistry>::create();
    // Two ids get a real service; for other ids the factory returns a null pointer.
    SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
        if (id == SvcMatchRecord)
            return boost::make_shared<UISvcMatchRecord>();
        if (id == SvcTeamFinder)
            return boost::make_shared<UISvcTeamFinder>();
        return boost::shared_ptr<UISvcBase>();
    });

    GameDataSection<FunStatInfo>& funStats = g_gameDataConfig.getFunStats();
    GameDataSection<FunStatInfo>& special = g_gameDataConfig.getSpecialFunStats();
    // The configuration is global, so its records are copied before they are cleared, and TearDown
    // puts them back.
    savedFunStats_ = funStats.records;
    savedSpecialFunStats_ = special.records;
    funStats.records.clear();
    special.records.clear();
    funStats.records["herokills_m"] = FunStatInfo{"herokills_m", "Slayer", "fun/slayer.png", "most kills"};
    funStats.records["deaths_m"] = FunStatInfo{"deaths_m", "Martyr", "fun/martyr.png", "most deaths"};
    spies = new Spies();
}

void MatchStatsFixture::TearDown()
{
    delete spies;
    // The widgets go while the services and the lobby UI still exist; window itself is a member
    // and would outlive both. Only direct children are listed, because each deletes its own
    // children and a recursive list would then hold dangling pointers.
    for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    g_gameDataConfig.getFunStats().records = savedFunStats_;
    g_gameDataConfig.getSpecialFunStats().records = savedSpecialFunStats_;
    // Tests that hold the pop-ups must not leave them held for the next test.
    MessageDisplayManager::getInstance().setStopped(false);
    SingletonT<UISvcRegistry>::destroy();
    SingletonT<UILogic>::destroy();
    releaseLobbyUI();
    DataPool::LogicState::releaseSessionRecords();
}

QWidget* MatchStatsFixture::host(QWidget* w, QSize size)
{
    window.resize(size);
    // Qt hides a widget when its parent changes, hence the show() that follows.
    w->setParent(&window);
    w->move(0, 0);
    w->show();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer comes in from outside, as a player's does, before it reaches any widget.
    QCursor::setPos(window.mapToGlobal(QPoint(size.width() - 1, size.height() - 1)));
    QApplication::processEvents();
    return &window;
}

void MatchStatsFixture::click(QWidget* target, QPoint local)
{
    // A negative x, as in the default argument, stands for the middle of the target.
    if (local.x() < 0)
        local = target->rect().center();
    window_test::clickAt(&window, window_test::inWindow(target, local));
}

void MatchStatsFixture::moveMouse(QWidget* target, QPoint local)
{
    // Through the platform's cursor, so the pointer's position and QCursor::pos() agree.
    QCursor::setPos(window.mapToGlobal(window_test::inWindow(target, local)));
    // Delivers the move before returning, so a test can check hover effects at once.
    QApplication::processEvents();
}

bool waitFor(const std::function<bool()>& pred, int ms)
{
    // False means that the time ran out with pred still false.
    return QTest::qWaitFor(pred, ms);
}

} // namespace matchstatstest
