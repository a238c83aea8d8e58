// The local world's hero pages opened in the lobby's own web view, as the hero introduction opens
// them: what a script of the page shows, the lobby's web engine runs.
#include "UI/Toolkit/QLobbyWebView.h"

#include "LocalWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <gtest/gtest.h>

namespace {

// The story and video pages name the hero the address asks for (they showed no name: their
// script used what the lobby's web engine does not have).
TEST(WorldHeroPages, NameTheHeroInTheLobbysWebView)
{
    peers::LocalWorld world;
    for (const char* page : {"/web/hero_story", "/web/hero_video"})
    {
        SCOPED_TRACE(page);
        QLobbyWebView view;
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.loadUrl(QUrl(QString::fromStdString(world.web().baseUrl() + page + "?hero=Hero_Ashwind")));
        QElapsedTimer clock;
        clock.start();
        while (finished.count() == 0 && clock.elapsed() < 30000) // page loads are slow in a sanitized build
            finished.wait(100);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_TRUE(finished.first().first().toBool());
        EXPECT_EQ(view.page()->mainFrame()->findFirstElement("#hero").toPlainText().toStdString(), "Hero_Ashwind");
    }
}

} // namespace
