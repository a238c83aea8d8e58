// The tutorial as a player walks it, on Xvfb with real clicks and keys: started with the tutorial
// asked for, the lobby opens it at the self-assessment; a new account starts at the nickname page
// and goes through every page and the tutorial game to the main hall, then plays a tutorial game
// from the training camp. The progress file is checked after each page.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "UI/Tut/TutorialProgress.h"
#include "WindowChecks.h"

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace tutorial_e2e_test_file {

using namespace windowroad;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool pageShown(const Seen& seen, const std::string& form)
{
    return findSeen(seen, "CWWidgetTutPages") && findSeen(seen, "QWidget", form);
}

// The last shown widget of the class and name inside the shown page of the form (the tutorial
// layer lies above the hall, and its widgets come after the hall's).
const SeenWidget* onPage(const Seen& seen, const std::string& form, const std::string& className,
                         const std::string& name)
{
    const SeenWidget* page = findSeen(seen, "QWidget", form);
    const SeenWidget* found = nullptr;
    if (!page)
        return nullptr;
    for (const SeenWidget& w : seen)
        if (w.className == className && w.objectName == name && inside(w.place, page->place))
            found = &w;
    return found;
}

// A click at the centre of the part of the widget that lies inside the window (the folded menu
// bar's buttons reach out past its left edge).
bool clickCentre(ScreenRun& run, const SeenWidget* w)
{
    if (!w)
        return false;
    const int left = std::max(w->place.x, 0);
    const int right = std::min(w->place.x + w->place.width, run.window().width);
    const int top = std::max(w->place.y, 0);
    const int bottom = std::min(w->place.y + w->place.height, run.window().height);
    return left < right && top < bottom && run.click((left + right) / 2, (top + bottom) / 2);
}

// The progress file as the lobby reads it; ok is false when it is missing or not a whole archive.
TutorialProgressMap progressIn(const std::string& path, bool* ok)
{
    TutorialProgressMap map;
    *ok = TutProgress::readArchive(readAll(path), map);
    return map;
}

// The record of the key in the progress file: page and choice, or "none".
std::string recordOf(const std::string& path, const std::string& key)
{
    bool ok = false;
    const TutorialProgressMap map = progressIn(path, &ok);
    if (!ok)
        return "unreadable";
    const auto it = map.find(key);
    if (it == map.end())
        return "none";
    return "page " + std::to_string(it->second.page) + " choice " + std::to_string(it->second.assessment);
}

int requestsTo(peers::LocalWorld& world, const std::string& path, const std::string& text = "")
{
    int n = 0;
    for (const auto& r : world.master().requests())
        n += r.path == path && r.target.find(text) != std::string::npos;
    return n;
}

std::vector<std::string> launches(const std::string& recordPath)
{
    std::vector<std::string> lines;
    std::ifstream in(recordPath);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TutorialRoad, OpensAtTheFirstPageAndRewritesTheProgressFileOnEachPageChange)
{
    peers::LocalWorld world;
    ScreenRun run(world.netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    run.lobby().setCommon("show_tutorial", "1");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad));

    const Seen first = run.waitUntilSeen([](const Seen& s) { return pageShown(s, "WidgetTutSelfAssessment"); }, kRoad);
    ASSERT_TRUE(pageShown(first, "WidgetTutSelfAssessment")) << run.lobby().log();
    run.save(run.settledPicture(std::chrono::seconds(10)), "self-assessment");
    EXPECT_FALSE(findSeen(first, "QWidget", "WidgetTutRegister")) << "the nickname page is not the first";
    const std::string file = run.lobby().folder() + "/tutprogress.cfg";
    const std::string atFirst = readAll(file);
    ASSERT_FALSE(atFirst.empty()) << "no progress file at the first page";

    const SeenWidget* next = findSeen(first, "CWGeneralButton", "btn");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(run.click(next->place.x + next->place.width / 2, next->place.y + next->place.height / 2));
    const Seen second = run.waitUntilSeen([](const Seen& s) { return pageShown(s, "WidgetTutTransition"); }, kRoad);
    ASSERT_TRUE(pageShown(second, "WidgetTutTransition")) << "the click did not move on";
    run.save(run.settledPicture(std::chrono::seconds(10)), "transition");
    const std::string atSecond = readAll(file);
    EXPECT_FALSE(atSecond.empty());
    EXPECT_NE(atFirst, atSecond) << "the page change did not rewrite the progress file";
    expectCleanEnd(run, world);
}

// A new account: the nickname typed and confirmed, the second self-assessment choice, the first
// tutorial game played by the fake game client, its finish page, the end page and the hall; then
// a tutorial game from the training camp and back to it. Each step is a real click at the button's
// centre; each page entered is in the progress file.
TEST(TutorialRoad, ANewPlayerClicksThroughTheWholeTutorialAndATrainingCampGame)
{
    peers::WorldOptions options;
    options.nicknameRequired = true;
    // The pop-ups the hall queues after the tutorial have roads of their own.
    options.levelUpAfterSignIn = false;
    options.finishedTaskAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    const std::string games = run.lobby().folder() + "/games.txt";
    run.lobby().setEnv("FAKE_GAME_CLIENT_RECORD", games);
    run.lobby().setEnv("FAKE_GAME_CLIENT_PLAN", "finish,finish");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad));
    const std::string file = run.lobby().folder() + "/tutprogress.cfg";
    const std::string self = world.account().accountId;
    // Each page a picture beside the log, and every picture it asks for in the packs.
    const auto waitForPage = [&](const char* form) {
        const Seen seen = run.waitUntilSeen([&](const Seen& s) { return pageShown(s, form); }, kRoad);
        EXPECT_TRUE(pageShown(seen, form)) << "no page " << form;
        run.save(run.settledPicture(std::chrono::seconds(10)), form);
        run.look();
        for (const std::string& missing : run.missingInLastLook())
            ADD_FAILURE() << form << ": no pack holds the picture of " << missing;
        return seen;
    };
    const auto nextOn = [&](const Seen& seen, const char* form) {
        const SeenWidget* next = onPage(seen, form, "CWGeneralButton", "btn");
        EXPECT_NE(next, nullptr) << "no button on " << form;
        if (next)
            EXPECT_GE(next->place.y, 575) << "the page's own button lies in its bottom bar";
        return next;
    };

    // 0: the nickname. The account is not signed in yet, so the record has no account key.
    const Seen nickname = waitForPage("WidgetTutRegister");
    ASSERT_TRUE(pageShown(nickname, "WidgetTutRegister")) << run.lobby().log();
    EXPECT_EQ(recordOf(file, ""), "page 0 choice 0");
    const SeenWidget* edit = onPage(nickname, "WidgetTutRegister", "QLineEdit", "usernameEdit");
    ASSERT_TRUE(clickCentre(run, edit));
    ASSERT_TRUE(run.type("Wanderer"));
    const Seen typed = run.waitUntilSeen(
        [&](const Seen& s) {
            const SeenWidget* e = onPage(s, "WidgetTutRegister", "QLineEdit", "usernameEdit");
            return e && e->text == "Wanderer";
        },
        kRoad);
    ASSERT_TRUE(clickCentre(run, onPage(typed, "WidgetTutRegister", "CWGeneralButton", "confirmBtn")));

    // 1: the self-assessment, once the registered account is signed in.
    const Seen assessment = waitForPage("WidgetTutSelfAssessment");
    ASSERT_TRUE(pageShown(assessment, "WidgetTutSelfAssessment")) << run.lobby().log();
    EXPECT_EQ(world.registeredNickname(), "Wanderer");
    EXPECT_EQ(recordOf(file, self), "page 1 choice 0");
    ASSERT_TRUE(clickCentre(run, onPage(assessment, "WidgetTutSelfAssessment", "CWButtonExtension", "btn2")));
    ASSERT_TRUE(clickCentre(run, nextOn(assessment, "WidgetTutSelfAssessment")));

    // 2: the transition; the second choice's rating went to the master server.
    const Seen transition = waitForPage("WidgetTutTransition");
    EXPECT_EQ(recordOf(file, self), "page 2 choice 2");
    EXPECT_TRUE(world.master().waitForRequests(1, std::chrono::seconds(10)));
    EXPECT_EQ(requestsTo(world, "/mmr_initial", "level=1520&value=2"), 1);
    ASSERT_TRUE(clickCentre(run, nextOn(transition, "WidgetTutTransition")));

    // 3: the first game's page; its start runs the first tutorial game.
    const Seen firstGame = waitForPage("WidgetTutTransition1");
    EXPECT_EQ(recordOf(file, self), "page 3 choice 2");
    ASSERT_TRUE(clickCentre(run, nextOn(firstGame, "WidgetTutTransition1")));

    // 5: the finish page once the game has ended.
    const Seen finish = waitForPage("WidgetTutFinish");
    ASSERT_TRUE(pageShown(finish, "WidgetTutFinish")) << run.lobby().log();
    ASSERT_EQ(launches(games).size(), 1u);
    EXPECT_NE(launches(games)[0].find("\t-tutorial\ttutorial_stage1_new\t-lobbyport\t"), std::string::npos)
        << launches(games)[0];
    EXPECT_EQ(recordOf(file, self), "page 5 choice 2");
    ASSERT_TRUE(clickCentre(run, nextOn(finish, "WidgetTutFinish")));

    // 6: the end page; its button ends the tutorial.
    const Seen endPage = waitForPage("WidgetTutEnd");
    EXPECT_EQ(recordOf(file, self), "page 6 choice 2");
    ASSERT_TRUE(clickCentre(run, nextOn(endPage, "WidgetTutEnd")));

    // The hall, and the player's record is gone from the file.
    const Seen hall = run.waitUntilSeen(
        [](const Seen& s) { return !findSeen(s, "CWWidgetTutPages") && findSeen(s, "CWButtonExtension", "bTraining"); },
        kRoad);
    ASSERT_EQ(findSeen(hall, "CWWidgetTutPages"), nullptr) << "the tutorial did not close";
    EXPECT_EQ(recordOf(file, self), "none");
    for (const std::string& path : run.picturesNoPackHolds())
        ADD_FAILURE() << "the tutorial asked for a picture no pack holds: " << path;

    // Another tutorial game from the hall: the training camp's newbie training (its second one
    // and the tutorial's second game page are shown by nothing).
    ASSERT_TRUE(clickCentre(run, findSeen(hall, "CWButtonExtension", "bTraining")));
    const Seen camp = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "QEnhancedRadioButton", "btnTut1"); }, kRoad);
    ASSERT_TRUE(clickCentre(run, findSeen(camp, "QEnhancedRadioButton", "btnTut1"))) << "no training camp";
    const Seen chosen = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "CWGeneralButton", "btnStart"); }, kRoad);
    ASSERT_TRUE(clickCentre(run, findSeen(chosen, "CWGeneralButton", "btnStart")));
    // The game ran and ended: its launch line is written while it plays, and the lobby reaps it.
    const auto deadline = std::chrono::steady_clock::now() + kRoad;
    while (launches(games).size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<std::string> played = launches(games);
    ASSERT_EQ(played.size(), 2u) << run.lobby().log();
    const pid_t second = static_cast<pid_t>(std::atoi(played[1].c_str()));
    while (second > 0 && ::kill(second, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(::kill(second, 0), 0) << "the camp's tutorial game did not end";
    EXPECT_NE(played[1].find("\t-tutorial\ttutorial_stage1_new\t-lobbyport\t"), std::string::npos) << played[1];
    const Seen back = run.waitUntilSeen([](const Seen& s) { return findSeen(s, "QEnhancedRadioButton", "btnTut1"); }, kRoad);
    EXPECT_NE(findSeen(back, "QEnhancedRadioButton", "btnTut1"), nullptr) << "not back in the training camp";
    EXPECT_EQ(findSeen(back, "CWWidgetTutPages"), nullptr) << "the tutorial came back";
    expectCleanEnd(run, world);
}

} // namespace tutorial_e2e_test_file
