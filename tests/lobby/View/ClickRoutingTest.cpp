// Clicks through the real stack of the main window: real mouse input on the window, so Qt picks
// the receiver as it does for a player.
#include "lobby/View/WindowTestSupport.h"

#include "UI/Window/FrmLobbyMain.h"
#include "UI/Toolkit/CWSpriteSheet.h"
#include "Controllers/MouseMaskKeeper.h"
#include "Controllers/ViewLayer.h"
#include "View/ViewManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace window_test;

namespace {

class ClickRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.reset(new FrmLobbyMain());
        window->move(100, 80);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        views = window->viewManager();
        settle();
    }

    // A button of a layer (a stand-in for the controls the pages bring).
    QPushButton* addButton(int layer, QRect where)
    {
        QPushButton* button = new QPushButton("go", views->getLayer(layer));
        button->setGeometry(where);
        button->show();
        settle();
        return button;
    }

    std::unique_ptr<FrmLobbyMain> window;
    ViewManager* views = nullptr;
};

TEST_F(ClickRoutingTest, ButtonOfMainPagesTakesItsClickUnderTheSystemLayer)
{
    ASSERT_TRUE(views->getLayer(ViewManager::SystemOperation)->isVisible());
    QPushButton* button = addButton(ViewManager::MainPages, QRect(600, 400, 100, 30));
    QSignalSpy clicked(button, &QPushButton::clicked);

    clickAt(window.get(), inWindow(button, QPoint(50, 15)));

    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ClickRoutingTest, UpperLayerControlWinsOverTheOneBelow)
{
    QPushButton* lower = addButton(ViewManager::MainPages, QRect(600, 400, 100, 30));
    QPushButton* upper = addButton(ViewManager::SystemOperation, QRect(620, 405, 40, 20));
    QSignalSpy lowerClicked(lower, &QPushButton::clicked);
    QSignalSpy upperClicked(upper, &QPushButton::clicked);

    clickAt(window.get(), QPoint(640, 415));
    clickAt(window.get(), QPoint(690, 415));

    EXPECT_EQ(upperClicked.count(), 1);
    EXPECT_EQ(lowerClicked.count(), 1);
}

TEST_F(ClickRoutingTest, EmptySpotReachesTheWindowWhichDrags)
{
    const QPoint start = window->pos();

    dragBy(window.get(), QPoint(40, 650), QPoint(30, 20));

    EXPECT_EQ(window->pos(), start + QPoint(30, 20));
    // Released: a move without a press does nothing.
    QTest::mouseMove(window->windowHandle(), QPoint(200, 300));
    EXPECT_EQ(window->pos(), start + QPoint(30, 20));
}

TEST_F(ClickRoutingTest, HiddenControlStopsTakingClicks)
{
    QPushButton* button = addButton(ViewManager::MainPages, QRect(600, 400, 100, 30));
    QSignalSpy clicked(button, &QPushButton::clicked);
    button->hide();
    settle();
    const QPoint start = window->pos();

    dragBy(window.get(), QPoint(650, 415), QPoint(-10, 5));

    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(window->pos(), start + QPoint(-10, 5));
}

TEST_F(ClickRoutingTest, PaintedSurfaceOfAnUpperLayerCoversTheControlBelowButStillDrags)
{
    QPushButton* button = addButton(ViewManager::MainPages, QRect(600, 400, 100, 30));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QWidget* panel = new QWidget(views->getLayer(ViewManager::SystemOperation));
    panel->setStyleSheet("background-color: rgb(10, 20, 30);");
    panel->setGeometry(550, 380, 200, 80);
    panel->show();
    settle();
    const QPoint start = window->pos();

    dragBy(window.get(), QPoint(650, 415), QPoint(12, 0));

    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(window->pos(), start + QPoint(12, 0));
}

TEST_F(ClickRoutingTest, MaskIsComputedOncePerTurnHoweverManyChildrenChange)
{
    // Container 9 holds no layer: nothing else in it moves while the buttons arrive.
    QWidget* layer = views->container(9);
    MouseMaskKeeper* keeper = layer->findChild<MouseMaskKeeper*>("mouseMaskKeeper", Qt::FindDirectChildrenOnly);
    ASSERT_NE(keeper, nullptr);
    const int before = keeper->refreshCount();

    for (int i = 0; i < 20; ++i) {
        QPushButton* button = new QPushButton(layer);
        button->setGeometry(10 + 30 * i, 100, 20, 20);
        button->show();
    }
    settle();

    EXPECT_EQ(keeper->refreshCount(), before + 1);
    EXPECT_EQ(MouseMaskKeeper::targetRegion(layer).rectCount(), 20);
}

} // namespace

// The mask of a layer clips its painting as well as the mouse: what draws stays in it though it
// passes the mouse on (Qt then hands the press to what lies below), a picture that draws its own
// frames stays in it, and a container that passes the mouse on keeps its children's places.
TEST(MouseMaskKeeperRegion, KeepsWhatIsDrawnThoughItPassesTheMouseOn)
{
    QWidget host;
    host.resize(400, 300);
    const auto place = [](QWidget* w, QRect where, bool passesMouse) {
        w->setGeometry(where);
        w->setAttribute(Qt::WA_TransparentForMouseEvents, passesMouse);
        return w;
    };
    QLabel* picture = new QLabel("witch", &host);
    place(picture, QRect(0, 0, 50, 50), true);
    place(new CWSpriteSheet(&host), QRect(60, 0, 20, 20), false);
    QWidget* container = place(new QWidget(&host), QRect(100, 0, 200, 100), true);
    place(new QPushButton("start", container), QRect(10, 10, 40, 20), false);
    place(new QWidget(&host), QRect(0, 200, 100, 100), true); // draws nothing
    host.show();

    const QRegion region = MouseMaskKeeper::targetRegion(&host);
    const struct
    {
        const char* what;
        QPoint at;
        bool kept;
    } cases[] = {
        {"a label that passes the mouse on", QPoint(25, 25), true},
        {"a sprite sheet", QPoint(70, 10), true},
        {"a button inside a container that passes the mouse on", QPoint(130, 20), true},
        {"the container's empty part", QPoint(250, 80), false},
        {"a surface that draws nothing", QPoint(50, 250), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(region.contains(c.at), c.kept) << c.what;
}
