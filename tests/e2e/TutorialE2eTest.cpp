// Started with the tutorial asked for, the signed-in lobby opens the tutorial at its first page
// (the self-assessment) and keeps the player's progress file; a real click on the page's button
// moves on and the file is written again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "WindowChecks.h"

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
    EXPECT_FALSE(findSeen(first, "QWidget", "WidgetTutRegister")) << "the nickname page is not the first";
    const std::string file = run.lobby().folder() + "/tutprogress.cfg";
    const std::string atFirst = readAll(file);
    ASSERT_FALSE(atFirst.empty()) << "no progress file at the first page";

    const SeenWidget* next = findSeen(first, "CWGeneralButton", "btn");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(run.click(next->place.x + next->place.width / 2, next->place.y + next->place.height / 2));
    const Seen second = run.waitUntilSeen([](const Seen& s) { return pageShown(s, "WidgetTutTransition"); }, kRoad);
    ASSERT_TRUE(pageShown(second, "WidgetTutTransition")) << "the click did not move on";
    const std::string atSecond = readAll(file);
    EXPECT_FALSE(atSecond.empty());
    EXPECT_NE(atFirst, atSecond) << "the page change did not rewrite the progress file";
    expectCleanEnd(run, world);
}
