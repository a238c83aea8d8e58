// The local world's hero and net-cafe pages opened in the lobby's own web view, as the hero
// introduction and the net-cafe pop-up open them: what a script of the page shows, the lobby's web
// engine runs.
#include "UI/Toolkit/QLobbyWebView.h"

#include "LocalWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <gtest/gtest.h>

namespace {

// Loads the world's page at path and query into the view; false when it did not finish loading.
bool loadWorldPage(QLobbyWebView& view, peers::LocalWorld& world, const std::string& target)
{
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.loadUrl(QUrl(QString::fromStdString(world.web().baseUrl() + target)));
    QElapsedTimer clock;
    clock.start();
    while (finished.count() == 0 && clock.elapsed() < 30000) // page loads are slow in a sanitized build
        finished.wait(100);
    return finished.count() == 1 && finished.first().first().toBool();
}

std::string elementText(QLobbyWebView& view, const char* selector)
{
    return view.page()->mainFrame()->findFirstElement(selector).toPlainText().toStdString();
}

// The story and video pages name the hero the address asks for (they showed no name: their
// script used what the lobby's web engine does not have).
TEST(WorldHeroPages, NameTheHeroInTheLobbysWebView)
{
    peers::LocalWorld world;
    for (const char* page : {"/web/hero_story", "/web/hero_video"})
    {
        SCOPED_TRACE(page);
        QLobbyWebView view;
        ASSERT_TRUE(loadWorldPage(view, world, std::string(page) + "?hero=Hero_Ashwind"));
        EXPECT_EQ(elementText(view, "#hero"), "Hero_Ashwind");
    }
}

// The net-cafe page names the player's cafe, its grade as the panel's badge shows it and the
// heroes that grade makes free (it was the world's generic page, naming no cafe); another cafe's
// number is not the world's. A cafe name with markup shows as text.
TEST(WorldNetCafePage, NamesTheCafeItsGradeAndTheGradesFreeHeroes)
{
    const struct
    {
        int level;
        bool markup;
        const char* grade;
        const char* heroes;
    } cases[] = {{2, false, "silver", "Brakka"}, {1, true, "gold", "Brakka,Morrow"}, {3, false, "bronze", "Morrow"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.grade);
        peers::WorldOptions options;
        options.markupTexts = c.markup;
        peers::SampleAccount account;
        account.netBarLevel = c.level;
        peers::LocalWorld world(options, account);
        const std::string query = "?netbar=" + std::to_string(account.netBarId) + "&user=" + account.accountId;
        QLobbyWebView view;
        ASSERT_TRUE(loadWorldPage(view, world, "/web/netcafe" + query));
        EXPECT_EQ(elementText(view, "#cafe"), account.netBarName + (c.markup ? peers::kMarkupProbe : ""));
        EXPECT_TRUE(view.page()->mainFrame()->findFirstElement("#cafe b").isNull()) << "the name's markup was rendered";
        EXPECT_EQ(elementText(view, "#grade"), c.grade);
        std::string heroes;
        for (const QWebElement& hero : view.page()->mainFrame()->findAllElements("#heroes li"))
            heroes += (heroes.empty() ? "" : ",") + hero.toPlainText().toStdString();
        EXPECT_EQ(heroes, c.heroes);
    }
    peers::LocalWorld world;
    QLobbyWebView view;
    ASSERT_TRUE(loadWorldPage(view, world, "/web/netcafe?netbar=32&user=42"));
    EXPECT_EQ(elementText(view, "#cafe"), "No such net cafe");
    EXPECT_TRUE(view.page()->mainFrame()->findFirstElement("#grade").isNull());
}

} // namespace
