// The signed-in main hall on a real X server: the start-up mask while the sign-in is held, the
// main hall once it is done with the task-completed pop-up for the world's finished task, the
// level-up pop-up over it when the level rewards come; the three screens a person sees (main hall,
// pop-up, fatal-error dialog) are pictures that differ.
#include <fstream>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "WindowChecks.h"
#include "support/XTool.h"

using namespace windowroad;

namespace {

// The signed-in main hall: the mask gone, the main pages with the menu bar, and the profile bar
// naming the account.
bool mainHallShown(const Seen& seen, const std::string& nickname)
{
    // The profile bar's identity badge has a nickname label of its own (shown empty there).
    const bool named = std::any_of(seen.begin(), seen.end(), [&](const SeenWidget& w) {
        return w.className == "QClickableLabel2" && w.objectName == "nickname" && w.text == nickname;
    });
    return !startupMaskShown(seen) && findSeen(seen, "ViewMainPages") && findSeen(seen, "CWLobbyMenuBar") &&
           findSeen(seen, "CWWidgetProfileBar", "userProfile") && named;
}

bool homePageServed(peers::LocalWorld& world)
{
    const auto deadline = std::chrono::steady_clock::now() + kRoad;
    for (size_t count = 1; std::chrono::steady_clock::now() < deadline; ++count) {
        if (!world.web().waitForRequests(count, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    deadline - std::chrono::steady_clock::now())))
            return false;
        const std::vector<peers::FakeMasterServer::Request> seen = world.web().requests();
        if (seen[count - 1].path == "/web/home" && seen[count - 1].target.find("account_id=") != std::string::npos)
            return true;
    }
    return false;
}

// The first mapping of an OpenGL driver in the process, or empty. No widget of the lobby draws
// with OpenGL, and Mesa's software driver alone maps tens of megabytes and takes a long pause.
std::string glDriverMapped(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libGLX_mesa") != std::string::npos || line.find("/dri/") != std::string::npos ||
            line.find("libLLVM") != std::string::npos)
            return line;
    return std::string();
}

bool taskDialogShown(const Seen& seen)
{
    return findSeen(seen, "CWWidgetImplementTaskDlg", "WidgetImplementTaskDlg") != nullptr;
}

bool clickCentre(ScreenRun& run, const SeenWidget* w)
{
    return w && run.click(w->place.x + w->place.width / 2, w->place.y + w->place.height / 2);
}

bool taskPageShown(const Seen& seen)
{
    return findSeen(seen, "CWWidgetDailyTask", "WidgetDailyTask") != nullptr;
}

// A card of the shown task page with that step's name.
bool taskCardShown(const Seen& seen, const std::string& name)
{
    for (const SeenWidget& w : seen)
        if (w.className == "QLabel" && w.objectName == "name" && w.text == name)
            return true;
    return false;
}

// The task-completed pop-up of the world's finished step, confirmed with its complete button;
// every task answer brings one, so each one that follows is confirmed too.
void confirmTaskPopUp(ScreenRun& run)
{
    Seen task = run.waitUntilSeen(taskDialogShown, kRoad);
    ASSERT_TRUE(taskDialogShown(task)) << "no task-completed pop-up";
    run.save(run.settledPicture(std::chrono::seconds(10)), "task-completed");
    for (int answers = 0; taskDialogShown(task) && answers < 5; ++answers) {
        const SeenWidget* complete = findSeen(task, "CWGeneralButton", "complete");
        ASSERT_NE(complete, nullptr) << "the finished step's pop-up offers its reward";
        ASSERT_TRUE(clickCentre(run, complete));
        task = run.waitUntilSeen([](const Seen& s) { return !s.empty() && !taskDialogShown(s); }, std::chrono::seconds(5));
    }
    ASSERT_FALSE(taskDialogShown(task)) << "the pop-up stays after its confirmation";
}

// The world's /game_mode answer, asked for ten seconds after the sign-in, closes Duskhollow with
// its opening time.
bool duskhollowClosedShown(const Seen& seen)
{
    const SeenWidget* label = findSeen(seen, "QLabel", "lDuskhollow");
    return label && label->text.find("开启") != std::string::npos && label->text.size() > std::string(" 开启").size();
}

bool levelUpShown(const Seen& seen)
{
    return findSeen(seen, "CWWidgetLevelUp", "WidgetLevelUp") != nullptr;
}

// Signs the world's player in to the main hall and confirms the task pop-up; a failure or a skip
// here ends the calling test.
void enterMainHall(ScreenRun& run, const peers::LocalWorld& world)
{
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << "no window\n" << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    // Clicks reach the pop-up once the start-up mask is gone.
    const std::string nickname = world.account().nickname;
    ASSERT_TRUE(mainHallShown(run.waitUntilSeen([&](const Seen& s) { return mainHallShown(s, nickname); }, kRoad), nickname));
    confirmTaskPopUp(run);
}

} // namespace

TEST(MainHallRoad, SignInToTheMainHallThenTheLevelUpPopUp)
{
    ScreenPicture mainHall, levelUp;
    {
        peers::WorldOptions options;
        options.holdSignIn = true;
        options.holdLevelUp = true;
        peers::LocalWorld world(options);
        ScreenRun run(world.netIni());
        if (!run.unavailable().empty())
            GTEST_SKIP() << run.unavailable();
        ASSERT_TRUE(run.start());
        const ScreenPicture startup = maskedWindow(run);
        run.save(startup, "start-up");

        world.releaseSignIn();
        ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
        const std::string nickname = world.account().nickname;
        const Seen hall = run.waitUntilSeen([&](const Seen& s) { return mainHallShown(s, nickname); }, kRoad);
        ASSERT_TRUE(mainHallShown(hall, nickname)) << "no main hall naming " << nickname;
        EXPECT_FALSE(levelUpShown(hall)) << "the pop-up waits for its rewards";
        // The sign-in's task answer holds a finished step whose reward is not taken: its pop-up
        // comes first, and its complete button moves the pop-ups on.
        confirmTaskPopUp(run);
        if (HasFatalFailure())
            return;
        // The hall's home page comes from the world, not a connection error.
        EXPECT_TRUE(homePageServed(world)) << "the world served no home page";
        EXPECT_EQ(glDriverMapped(run.lobby().pid()), "") << "the hall and its web page need no OpenGL driver";
        mainHall = run.settledPicture(std::chrono::seconds(10));
        run.save(mainHall, "main-hall");
        expectNonEmpty(mainHall, "main hall");
        EXPECT_TRUE(mainHall.differsFrom(startup)) << "the mask is gone";

        world.releaseLevelUp();
        const Seen popUp = run.waitUntilSeen(levelUpShown, kRoad);
        ASSERT_TRUE(levelUpShown(popUp)) << "no level-up pop-up";
        EXPECT_TRUE(mainHallShown(popUp, nickname)) << "the pop-up is over the main hall";
        levelUp = run.settledPicture(std::chrono::seconds(10));
        run.save(levelUp, "level-up");
        expectNonEmpty(levelUp, "level-up pop-up");
        EXPECT_TRUE(duskhollowClosedShown(run.waitUntilSeen(duskhollowClosedShown, kRoad)))
            << "the menu bar does not follow the game modes";
        expectCleanEnd(run, world);
    }
    const ScreenPicture fatal = refusedSignInRun();
    expectNonEmpty(fatal, "fatal-error dialog");
    EXPECT_TRUE(mainHall.differsFrom(levelUp));
    EXPECT_TRUE(mainHall.differsFrom(fatal));
    EXPECT_TRUE(levelUp.differsFrom(fatal));
    EXPECT_TRUE(fatal.part(kDialogBox).differsFrom(mainHall.part(kDialogBox))) << "the dialog's box over the main hall";
}

// The task page from the hall's task button. No level-up here, neither shown (it would queue
// before the task pop-up) nor held (a held answer holds the master connection's later answers too).
TEST(MainHallRoad, TaskButtonShowsTheWorldsTasks)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    enterMainHall(run, world);
    if (HasFatalFailure() || IsSkipped())
        return;
    // The world's one group is time-limited, so it is on the second tab, where its card shows
    // the first unfinished step.
    ASSERT_TRUE(clickCentre(run, findSeen(run.look(), "CWSimpleButton", "btnTask")));
    const Seen tasks = run.waitUntilSeen(taskPageShown, kRoad);
    ASSERT_TRUE(taskPageShown(tasks)) << "no task page";
    // The page's own answer brings the finished step's pop-up again, and a tab shows the answer
    // from its next click on: as a player would, confirm the pop-up and click the tab again.
    const std::string first = "Win a match";
    Seen card = tasks;
    const auto deadline = std::chrono::steady_clock::now() + kRoad;
    while (!taskCardShown(card, first) && std::chrono::steady_clock::now() < deadline) {
        if (taskDialogShown(card))
            ASSERT_TRUE(clickCentre(run, findSeen(card, "CWGeneralButton", "complete")));
        else
            ASSERT_TRUE(clickCentre(run, findSeen(tasks, "QRadioButton", "r2")));
        card = run.waitUntilSeen([&](const Seen& s) { return taskCardShown(s, first); }, std::chrono::seconds(2));
    }
    ASSERT_TRUE(taskCardShown(card, first)) << "the world's tasks are not on the page";
    run.save(run.settledPicture(std::chrono::seconds(10)), "daily-tasks");
    // The page's own close button, not the window's.
    const SeenWidget* page = findSeen(card, "CWWidgetDailyTask", "WidgetDailyTask");
    ASSERT_NE(page, nullptr);
    const SeenWidget* close = nullptr;
    for (const SeenWidget& w : card)
        if (w.className == "CWSimpleButton" && w.objectName == "close" && w.place.x >= page->place.x &&
            w.place.y >= page->place.y && w.place.x < page->place.x + page->place.width &&
            w.place.y < page->place.y + page->place.height)
            close = &w;
    ASSERT_TRUE(clickCentre(run, close));
    const Seen closed = run.waitUntilSeen([](const Seen& s) { return !s.empty() && !taskPageShown(s); }, kRoad);
    ASSERT_FALSE(taskPageShown(closed)) << "the task page stays after its close button";
    expectCleanEnd(run, world);
}

// The privilege centre from the bottom bar's button, on the member page once the world's
// membership record is there; its blue tab then shows the blue page.
TEST(MainHallRoad, PrivilegeButtonOpensTheCentreOnTheMemberPage)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    enterMainHall(run, world);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(clickCentre(run, findSeen(run.look(), "CWSimpleButton", "btnPrivi")));
    const auto pageShown = [](const std::string& page) {
        return [page](const Seen& s) { return findSeen(s, page) != nullptr; };
    };
    const Seen member = run.waitUntilSeen(pageShown("CWWidgetZuMember"), kRoad);
    ASSERT_TRUE(pageShown("CWWidgetZuMember")(member)) << "no member page\n" << run.lobby().log();
    // VIP 2 of the world: the renew button, not the join button.
    EXPECT_NE(findSeen(member, "CWSimpleButton", "btnMemberRenew"), nullptr);
    EXPECT_EQ(findSeen(member, "CWSimpleButton", "btnMemberOpen"), nullptr);
    run.save(run.settledPicture(std::chrono::seconds(10)), "privilege-member");
    ASSERT_TRUE(clickCentre(run, findSeen(member, "QRadioButton", "btnZuBlue")));
    const Seen blue = run.waitUntilSeen(pageShown("CWWidgetZuBlue"), kRoad);
    ASSERT_TRUE(pageShown("CWWidgetZuBlue")(blue)) << "the blue tab did not open the blue page";
    EXPECT_NE(findSeen(blue, "CWSimpleButton", "btnBlueRenew"), nullptr) << "blue 3 of the world";
    run.save(run.settledPicture(std::chrono::seconds(10)), "privilege-blue");
    expectCleanEnd(run, world);
}

namespace {

bool heroStoreShown(const Seen& seen)
{
    return findSeen(seen, "CWWidgetHeroStore", "WidgetHeroStore") && findSeen(seen, "CWWidgetHeroItem");
}

// An owned mark shown inside a hero card.
bool ownedMarkShown(const Seen& seen)
{
    for (const SeenWidget& card : seen) {
        if (card.className != "CWWidgetHeroItem")
            continue;
        if (const SeenWidget* mark = insideBox(seen, card, "owned"))
            if (mark->text == "已拥有")
                return true;
    }
    return false;
}

} // namespace

// The hero button opens the hero list with the real hero store: the world's heroes as cards, the
// one the world's store says the player owns with its owned mark.
TEST(MainHallRoad, HeroButtonShowsTheStoresHeroesWithTheOwnedOne)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    enterMainHall(run, world);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(clickCentre(run, findSeen(run.look(), "CWSimpleButton", "btnHero")));
    // The list fills once the player's items and the store page have been fetched again.
    const Seen store = run.waitUntilSeen([](const Seen& s) { return heroStoreShown(s) && ownedMarkShown(s); }, kRoad);
    ASSERT_TRUE(heroStoreShown(store)) << "no hero store on the hero list page";
    EXPECT_TRUE(ownedMarkShown(store)) << "the owned hero has no owned mark";
    run.save(run.settledPicture(std::chrono::seconds(10)), "hero-list");
    expectCleanEnd(run, world);
}

// ---- The friends panel ---------------------------------------------------------------------------

namespace {

// Every name is the text of some shown widget.
bool namesShown(const Seen& seen, const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::any_of(seen.begin(), seen.end(), [&](const SeenWidget& w) { return w.text == name; });
    });
}

} // namespace

// The hall's friends button opens the panel with the world's friends; its net-bar and live tabs
// show the world's net cafe players and streamers.
TEST(MainHallRoad, FriendsPanelShowsTheWorldsFriendsAndLists)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    enterMainHall(run, world);
    if (HasFatalFailure() || IsSkipped())
        return;

    ASSERT_TRUE(clickCentre(run, findSeen(run.look(), "CWSimpleButton", "buddy")));
    const std::vector<std::string> friends = {"Wren", "Ash", "Moss"};
    Seen panel = run.waitUntilSeen([&](const Seen& s) { return namesShown(s, friends); }, kRoad);
    ASSERT_TRUE(namesShown(panel, friends)) << "the world's friends are not listed";
    // The panel's header names the player and says he is online, not the form's own texts.
    const auto headerNamesThePlayer = [&](const Seen& s) {
        const SeenWidget* header = findSeen(s, "CWChatHeader");
        bool named = false, online = false;
        for (const SeenWidget& w : s)
            if (header && w.className == "QLabel" && inside(w.place, header->place))
            {
                named = named || (w.objectName == "lblName" && w.text == world.account().nickname);
                online = online || (w.objectName == "lblSignature" && w.text == "Online");
            }
        return named && online;
    };
    EXPECT_TRUE(headerNamesThePlayer(run.waitUntilSeen(headerNamesThePlayer, std::chrono::seconds(10))))
        << "the friends panel's header does not name the player online";
    run.save(run.settledPicture(std::chrono::seconds(10)), "friends");

    // A double click on the online friend opens the chat pop-up; the typed line goes out as a
    // whisper and the friend's answer comes back into the pop-up.
    const SeenWidget* wren = nullptr;
    for (const SeenWidget& w : panel)
        if (w.text == "Wren")
            wren = &w;
    ASSERT_NE(wren, nullptr);
    const std::string x = std::to_string(run.window().x + wren->place.x + wren->place.width / 2);
    const std::string y = std::to_string(run.window().y + wren->place.y + wren->place.height / 2);
    bool ok = false;
    xtool::run(run.displayEnv(), {"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"}, &ok);
    ASSERT_TRUE(ok);
    const auto popupOpen = [](const Seen& s) { return findSeen(s, "QLabel", "currFriend") && findSeen(s, "QLabel", "currFriend")->text == "Wren"; };
    ASSERT_TRUE(popupOpen(run.waitUntilSeen(popupOpen, kRoad))) << "no chat pop-up for the friend";
    xtool::run(run.displayEnv(), {"type", "--delay", "30", "hello"}, &ok);
    xtool::run(run.displayEnv(), {"key", "Return"}, &ok);
    const std::string answer = "Hi " + world.account().nickname + "!";
    const auto answered = [&](const Seen& s) {
        const SeenWidget* view = findSeen(s, "QTextEdit", "textEdit");
        return view && view->text.find("hello") != std::string::npos && view->text.find(answer) != std::string::npos;
    };
    EXPECT_TRUE(answered(run.waitUntilSeen(answered, kRoad))) << "no whisper exchanged";
    run.save(run.settledPicture(std::chrono::seconds(10)), "whisper");

    ASSERT_TRUE(clickCentre(run, findSeen(panel, "QRadioButton", "btnNetBar")));
    const std::vector<std::string> cafe = {"Fern", "Reed"};
    EXPECT_TRUE(namesShown(run.waitUntilSeen([&](const Seen& s) { return namesShown(s, cafe); }, kRoad), cafe))
        << "the net cafe's players are not listed";
    ASSERT_TRUE(clickCentre(run, findSeen(panel, "QRadioButton", "btnBeauty")));
    const std::vector<std::string> live = {"Lark", "Rook"};
    EXPECT_TRUE(namesShown(run.waitUntilSeen([&](const Seen& s) { return namesShown(s, live); }, kRoad), live))
        << "the streamers are not listed";
    expectCleanEnd(run, world);
}

// ---- The shop ------------------------------------------------------------------------------------

namespace {

// A widget of that name whose place two looks in a row agree on (the menu bar slides in).
const SeenWidget* settledWidget(ScreenRun& run, const std::string& className, const std::string& objectName,
                                Seen& seen)
{
    PixelRect last{-1, -1, 0, 0};
    seen = run.waitUntilSeen([&](const Seen& s) {
        const SeenWidget* w = findSeen(s, className, objectName);
        if (!w)
            return false;
        const bool still = w->place.x == last.x && w->place.y == last.y;
        last = w->place;
        return still;
    }, kRoad);
    return findSeen(seen, className, objectName);
}

int countSeen(const Seen& seen, const std::string& className)
{
    return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                          [&](const SeenWidget& w) { return w.className == className; }));
}

} // namespace

// The menu bar's shop opens on the recommendation page the world serves, with the wallet; its
// tabs show the hero, skin and decoration stores, the last with the world's icons for sale, one
// of which the player buys in gold.
TEST(MainHallRoad, ShopOpensOnItsRecommendationsAndEveryTabShowsItsStore)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    enterMainHall(run, world);
    if (HasFatalFailure() || IsSkipped())
        return;
    Seen seen;
    ASSERT_TRUE(clickCentre(run, settledWidget(run, "CWSimpleButton", "btnShop", seen)));
    seen = run.waitUntilSeen([](const Seen& s) {
        return findSeen(s, "CWWidgetShop", "WidgetShopHall") && findSeen(s, "CWWidgetRecommendation")
               && findSeen(s, "CWWidgetPrice", "wallet");
    }, kRoad);
    ASSERT_TRUE(findSeen(seen, "CWWidgetShop", "WidgetShopHall")) << "no shop";
    EXPECT_TRUE(findSeen(seen, "CWWidgetRecommendation")) << "the shop opens on its recommendations";
    EXPECT_TRUE(findSeen(seen, "CWWidgetPrice", "wallet")) << "no wallet";
    const auto served = [&world] {
        for (const peers::FakeMasterServer::Request& r : world.web().requests())
            if (r.path == "/web/recommendation")
                return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + kRoad;
    while (!served() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(served()) << "the recommendation page was not asked for";

    const struct
    {
        const char* tab;
        const char* pageClass;
        const char* cardClass;
    } tabs[] = {{"pbtn2", "CWWidgetHeroStore", "CWWidgetHeroItem"},
                {"pbtn3", "CWWidgetSkinStore", "CWWidgetHeroItem"},
                {"pbtn4", "CWWidgetDecorateStore", "CWWidgetPortraitCard"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        const SeenWidget* tab = findSeen(seen, "QRadioButton", t.tab);
        ASSERT_TRUE(tab);
        // The tab's image is its indicator, at the button's left.
        ASSERT_TRUE(run.click(tab->place.x + 37, tab->place.y + tab->place.height / 2));
        seen = run.waitUntilSeen([&](const Seen& s) { return findSeen(s, t.pageClass) && findSeen(s, t.cardClass); },
                                 kRoad);
        EXPECT_TRUE(findSeen(seen, t.pageClass)) << "no page";
        EXPECT_TRUE(findSeen(seen, t.cardClass)) << "no cards";
    }
    // On sale: Ember and Frost, and the net-bar icon; the crown is a privilege icon, never sold.
    seen = run.waitUntilSeen([](const Seen& s) { return countSeen(s, "CWWidgetPortraitCard") == 3; },
                             std::chrono::seconds(20));
    EXPECT_EQ(3, countSeen(seen, "CWWidgetPortraitCard"));
    run.save(run.settledPicture(std::chrono::seconds(10)), "shop-decorations");

    // Ember, the newest by order, is the rightmost card; bought in gold it shows as owned.
    const SeenWidget* ember = nullptr;
    for (const SeenWidget& w : seen)
        if (w.className == "CWWidgetPortraitCard" && (!ember || w.place.x > ember->place.x))
            ember = &w;
    ASSERT_TRUE(ember);
    ASSERT_TRUE(run.click(ember->place.x + ember->place.width / 2, ember->place.y + 60));
    seen = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "CWGeneralButton", "btGold") != nullptr; }, kRoad);
    ASSERT_TRUE(clickCentre(run, findSeen(seen, "CWGeneralButton", "btGold"))) << "no gold offer";
    seen = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "CWGeneralButton", "pbOk") != nullptr; }, kRoad);
    ASSERT_TRUE(clickCentre(run, findSeen(seen, "CWGeneralButton", "pbOk"))) << "no purchase result";
    const auto owned = [](const Seen& s) {
        return std::count_if(s.begin(), s.end(), [](const SeenWidget& w) { return w.text == "已拥有"; });
    };
    seen = run.waitUntilSeen([&](const Seen& s) { return owned(s) == 2; }, kRoad);
    EXPECT_EQ(2, owned(seen)) << "Frost and the bought Ember";
    expectCleanEnd(run, world);
}
