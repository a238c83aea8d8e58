// Number tick, on/off switch, three-segment bar and the sweeping band; animations stepped by hand.
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "UI/Toolkit/CWComplexProgressBar.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWNumberTick.h"
#include "UI/Toolkit/CWOnOffButton.h"
#include "UI/Toolkit/CWSimpleProgressBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace small_controls_test_file {

namespace {

// Counts the events of one kind an object is sent.
struct EventCount : QObject
{
    explicit EventCount(QEvent::Type kind) : kind(kind) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen += event->type() == kind;
        return false;
    }
    const QEvent::Type kind;
    int seen = 0;
};

struct Host
{
    Host()
    {
        widget.resize(800, 300);
        widget.show();
    }
    QWidget widget;
};

// Where the bar image of a segment starts and how wide it is, in the complex bar's coordinates.
QPair<int, int> barSpan(const CWSimpleProgressBar* segment)
{
    return qMakePair(segment->x() + segment->barX(), segment->bar()->width());
}

TEST(ComplexBar, SegmentsShareTheWidthWithAGapBetweenEqualKinds)
{
    struct Case
    {
        const char* name;
        int values[3];
        int kinds[3];
        int width;
        QPair<int, int> spans[3];
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0}, {0, 0, 1}, 300, {{0, 300}, {0, 0}, {0, 0}}},
        {"thirds", {1, 1, 1}, {0, 0, 1}, 300, {{0, 99}, {100, 100}, {200, 100}}},
        {"all one kind", {1, 1, 1}, {2, 2, 2}, 300, {{0, 99}, {100, 99}, {200, 100}}},
        {"uneven", {1, 2, 0}, {1, 2, 3}, 301, {{0, 100}, {100, 200}, {300, 1}}},
        {"resized thirds", {1, 1, 1}, {0, 0, 1}, 600, {{0, 199}, {200, 200}, {400, 200}}},
    };
    for (const Case& c : cases) {
        Host host;
        auto* bar = new CWComplexProgressBar(&host.widget);
        bar->show();
        CWComplexProgressBar::Segment s[3];
        for (int i = 0; i < 3; ++i) {
            s[i].kind = c.kinds[i];
            s[i].value = c.values[i];
            s[i].text = QString::number(i);
        }
        bar->setSegments(s[0], s[1], s[2]);
        // A resize re-lays the bars at once.
        bar->resize(c.width, 25);
        for (int i = 0; i < 3; ++i) {
            if (c.spans[i].second > 0 || i == 0) {
                EXPECT_EQ(barSpan(bar->bar(i)), c.spans[i]) << c.name << " bar " << i;
            } else {
                EXPECT_EQ(bar->bar(i)->bar()->width(), 0) << c.name << " bar " << i;
            }
            EXPECT_EQ(bar->bar(i)->height(), 25) << c.name;
            EXPECT_EQ(bar->bar(i)->kind(), c.kinds[i]) << c.name;
            EXPECT_EQ(bar->bar(i)->label()->text(), QString::number(i)) << c.name;
        }
    }
}

TEST(OnOffSwitch, LookFollowsTheFlagAndOnlyAClickEmits)
{
    CWOnOffButton sw;
    QSignalSpy clicked(&sw, &CWOnOffButton::clicked);
    const QString off = sw.button()->styleSheet();
    EXPECT_TRUE(off.contains("off_idle.png"));
    EXPECT_FALSE(off.contains("on_"));
    sw.setOn(true);
    const QString on = sw.button()->styleSheet();
    EXPECT_EQ(on, QString(off).replace("off_", "on_"));
    sw.setOn(true);
    EXPECT_EQ(sw.button()->styleSheet(), on);
    EXPECT_EQ(clicked.count(), 0);
    sw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sw));
    window_test::clickWidget(sw.button());
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(sw.button()->styleSheet(), off);
    EXPECT_EQ(clicked.count(), 1);
    window_test::clickWidget(sw.button());
    EXPECT_TRUE(sw.isOn());
    EXPECT_EQ(clicked.count(), 2);
    sw.setLabelText("x");
    EXPECT_EQ(sw.label()->text(), "x");
}

TEST(NumberTick, CountsThroughTheIntegersAndEndsOnTheEndNumber)
{
    CWNumberTick tick;
    EXPECT_EQ(tick.animation()->duration(), 250);
    tick.setStartNumber(0);
    tick.setEndNumber(100);
    tick.setDuration(1000);
    tick.start();
    tick.animation()->setCurrentTime(500);
    EXPECT_EQ(tick.label()->text(), "50");
    EXPECT_EQ(tick.getNumber(), 50);
    tick.animation()->setCurrentTime(1000);
    EXPECT_EQ(tick.label()->text(), "100");
    EXPECT_EQ(tick.animation()->state(), QAbstractAnimation::Stopped);
    // Kept after it stops: a second count runs again.
    tick.setEndNumber(7);
    tick.start();
    tick.animation()->setCurrentTime(1000);
    EXPECT_EQ(tick.label()->text(), "7");
}

TEST(FlickeringBand, SweepsTheBandFromMinusWToWWithoutEnd)
{
    Host host;
    auto* panel = new CWFlickeringBackground(&host.widget);
    panel->show();
    panel->resize(400, 71);
    panel->start();
    QPropertyAnimation* sweep = panel->animation();
    EXPECT_EQ(sweep->targetObject(), panel->band());
    EXPECT_EQ(sweep->loopCount(), -1);
    EXPECT_EQ(sweep->duration(), 2500);
    EXPECT_EQ(panel->container()->size(), QSize(400, 71));
    EXPECT_EQ(panel->band()->size(), QSize(400, 71));
    EXPECT_TRUE(panel->container()->styleSheet().contains("rgba(195, 144, 80, 204)"));
    sweep->setCurrentTime(0);
    EXPECT_EQ(panel->band()->pos(), QPoint(-400, 0));
    sweep->setCurrentTime(1250);
    EXPECT_EQ(panel->band()->pos(), QPoint(0, 0));
    // The second sweep starts over.
    sweep->setCurrentTime(2500 + 625);
    EXPECT_EQ(panel->band()->pos(), QPoint(-200, 0));
    EXPECT_TRUE(panel->isSweeping());
    // The band stays where it stopped and the amber panel stays.
    panel->stop(true);
    EXPECT_EQ(sweep->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(panel->band()->pos(), QPoint(-200, 0));
    EXPECT_TRUE(panel->container()->isVisible());
    panel->stop(false);
    EXPECT_FALSE(panel->container()->isVisible());
}

// A page restarts its own row's band at every load: the band sweeps on from where it stands, and
// the restart leaves the amber panel's sheet, which would re-polish the panel and the band.
TEST(FlickeringBand, ARestartKeepsThePanelsSheet)
{
    struct StyleChanges : QObject
    {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::StyleChange;
            return false;
        }
    };
    Host host;
    auto* panel = new CWFlickeringBackground(&host.widget);
    panel->resize(400, 71);
    panel->show();
    panel->start();
    panel->animation()->setCurrentTime(1250);
    StyleChanges changes;
    panel->container()->installEventFilter(&changes);
    panel->start();
    EXPECT_EQ(changes.seen, 0) << "the restart set the panel's sheet again";
    EXPECT_TRUE(panel->container()->styleSheet().contains("rgba(195, 144, 80, 204)"));
    EXPECT_EQ(panel->animation()->currentTime(), 1250);
    EXPECT_EQ(panel->band()->pos(), QPoint(0, 0));
    EXPECT_TRUE(panel->isSweeping());
}

// A band on a page that is hidden (its own or an ancestor's hide) rests, and sweeps on where it
// was once shown again; a band stopped while hidden stays stopped.
TEST(FlickeringBand, RestsWhileHiddenAndGoesOnWhenShown)
{
    Host host;
    auto* page = new QWidget(&host.widget);
    page->resize(400, 71);
    page->show();
    auto* panel = new CWFlickeringBackground(page);
    panel->resize(400, 71);
    panel->show();
    panel->start();
    QPropertyAnimation* sweep = panel->animation();
    sweep->setCurrentTime(625);
    page->hide();
    EXPECT_FALSE(panel->isSweeping()) << "the hidden page's band still sweeps";
    page->show();
    EXPECT_TRUE(panel->isSweeping());
    EXPECT_EQ(sweep->currentTime(), 625);
    panel->hide();
    EXPECT_FALSE(panel->isSweeping());
    panel->stop(false);
    panel->show();
    EXPECT_FALSE(panel->isSweeping());
    EXPECT_EQ(sweep->state(), QAbstractAnimation::Stopped);
}

// The band moves on the event loop at its own frame rate, not at every tick of Qt's animation
// timer: each move repaints the whole row under and over it.
TEST(FlickeringBand, MovesAtItsFrameRateWhileShown)
{
    Host host;
    auto* panel = new CWFlickeringBackground(&host.widget);
    panel->resize(400, 71);
    panel->show();
    panel->start();
    EventCount count(QEvent::Move);
    panel->band()->installEventFilter(&count);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const qint64 spent = clock.elapsed();
    EXPECT_GE(count.seen, 3) << "the band does not sweep";
    EXPECT_LE(count.seen, spent / CWFlickeringBackground::frameInterval() + 2)
        << "the band moves more often than its frame rate";
    // Still on the sweep's line from -400 to 400.
    EXPECT_GE(panel->band()->x(), -400);
    EXPECT_LE(panel->band()->x(), 400);
    EXPECT_EQ(panel->animation()->loopCount(), -1);
}


// What the screen shows of a sweeping band, frame after frame, is what the amber panel with the
// band drawn as a stretched border image shows at the same place, under the same text and over
// the same styled page, to Qt's own rounding of a stretched picture; the band follows the same curve.
TEST(FlickeringBand, ShowsTheBorderImagePictureAtEveryFrame)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    QWidget window;
    window.resize(640, 160);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(20, 60, 140));
    window.setPalette(palette);
    // Two rows on a page whose widgets all take a transparent background, as the reward page does.
    QWidget page(&window);
    page.setGeometry(0, 0, 640, 160);
    page.setStyleSheet("QWidget { background-color: transparent; }");
    const auto row = [&](int y) {
        QWidget* holder = new QWidget(&page);
        holder->setGeometry(10, y, 604, 60);
        return holder;
    };
    const auto textOver = [](QWidget* holder) {
        QLabel* text = new QLabel("Ashwind LV 30", holder);
        text->setGeometry(99, 20, 160, 21);
        text->setStyleSheet("font: 14px \"Microsoft YaHei\"; color: #502c12;");
        text->raise();
    };
    QWidget* ours = row(10);
    auto* panel = new CWFlickeringBackground(ours);
    panel->setGeometry(0, 0, 604, 60);
    textOver(ours);
    // The same panel as a container and a border-image label.
    QWidget* reference = row(90);
    auto* amber = new QWidget(reference);
    amber->setObjectName("container");
    amber->setGeometry(0, 0, 604, 60);
    amber->setStyleSheet("#container{background-color:rgba(195, 144, 80, 204);}");
    auto* plainBand = new QLabel(amber);
    plainBand->setGeometry(0, 0, 604, 60);
    plainBand->setStyleSheet("border-image: url(:/newLauncher/background/flicker.png)");
    textOver(reference);
    ASSERT_TRUE(window_test::showExposed(window));
    panel->start();
    QPropertyAnimation* sweep = panel->animation();

    // The curve the band has always followed, on the reference band.
    QPropertyAnimation curve(plainBand, "pos");
    curve.setStartValue(QPoint(-604, 0));
    curve.setEndValue(QPoint(604, 0));
    curve.setDuration(2500);
    curve.setLoopCount(-1);
    curve.start();
    curve.pause();

    int framesWithBand = 0;
    for (int t = 0; t <= 2 * sweep->duration(); t += CWFlickeringBackground::frameInterval() + 3) {
        sweep->setCurrentTime(t);
        curve.setCurrentTime(t);
        EXPECT_EQ(panel->band()->pos(), plainBand->pos()) << "at " << t << " ms";
        // The panel's own frames may move its band on while the window paints: the reference follows.
        do {
            plainBand->move(panel->band()->pos());
            window_test::settle();
        } while (plainBand->pos() != panel->band()->pos());
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        ASSERT_FALSE(shown.isNull());
        // Qt's own stretching rounds one step apart depending on where the repainted span starts.
        int worst = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 604; ++x) {
                const QRgb a = shown.pixel(10 + x, 10 + y), b = shown.pixel(10 + x, 90 + y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1) << "at " << t << " ms the band's row differs from the border image's";
        framesWithBand += panel->band()->x() > -604 && panel->band()->x() < 604;
    }
    EXPECT_GT(framesWithBand, 100);
}


// A row as the post-match page makes it: a page over a coloured window, a row holding the band's
// panel with a text, a picture and a hidden label over it.
struct BandScene
{
    explicit BandScene(int sweepMs)
    {
        window.resize(660, 120);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(20, 60, 140));
        window.setPalette(palette);
        page = new QWidget(&window);
        page->setGeometry(0, 0, 660, 120);
        page->setStyleSheet("QWidget { background-color: transparent; }");
        row = new QWidget(page);
        row->setGeometry(10, 20, 604, 60);
        panel = new CWFlickeringBackground(row);
        panel->setGeometry(0, 0, 604, 60);
        text = new QLabel("Ashwind LV 30", row);
        text->setGeometry(99, 20, 160, 21);
        text->setStyleSheet("font: 14px \"Microsoft YaHei\"; color: #502c12;");
        text->setToolTip("Ashwind");
        picture = new QLabel(row);
        picture->setGeometry(300, 10, 30, 30);
        picture->setPixmap(filled(QColor(200, 30, 30, 180)));
        hidden = new QLabel("MVP", row);
        hidden->setGeometry(400, 20, 60, 21);
        hidden->setStyleSheet("color: #ffffff;");
        hidden->hide();
        panel->setDuration(sweepMs);
    }

    static QPixmap filled(QColor colour)
    {
        QPixmap pixmap(30, 30);
        pixmap.fill(colour);
        return pixmap;
    }

    // The row as the window shows it now.
    QImage shownRow()
    {
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        return shown.copy(QRect(window_test::inWindow(row, QPoint()), QSize(604, 60)));
    }

    // The row as Qt paints it from nothing, with every widget where it stands now.
    QImage repaintedRow()
    {
        window.repaint();
        return shownRow();
    }

    // Runs the event loop until the band has moved from where it is now.
    bool nextFrame()
    {
        const QPoint at = panel->band()->pos();
        return QTest::qWaitFor([&] { return panel->band()->pos() != at; }, 2000);
    }

    // Runs the event loop until the band has been at most of a sweep's places.
    bool sweptOnce()
    {
        std::set<int> places;
        return QTest::qWaitFor(
            [&] {
                places.insert(panel->band()->x());
                return int(places.size()) >= panel->frameCount() * 3 / 4;
            },
            4 * panel->animation()->duration() + 2000);
    }

    QWidget window;
    QWidget* page;
    QWidget* row;
    CWFlickeringBackground* panel;
    QLabel* text;
    QLabel* picture;
    QLabel* hidden;
};

TEST(FlickeringBand, AWholeSweepIsWhatQtPaints)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    BandScene scene(1000);
    ASSERT_TRUE(window_test::showExposed(scene.window));
    scene.panel->start();
    ASSERT_TRUE(scene.sweptOnce());

    // The next sweep, each frame taken off the screen.
    std::map<int, QImage> shown; // by the band's place
    QTest::qWaitFor(
        [&] {
            shown.emplace(scene.panel->band()->x(), scene.shownRow());
            return int(shown.size()) >= scene.panel->frameCount();
        },
        3000);
    EXPECT_GE(int(shown.size()), scene.panel->frameCount() * 3 / 4);

    // Qt's own whole repaint with the band at each of those places.
    scene.panel->stop(true);
    for (const auto& [x, image] : shown) {
        scene.panel->band()->move(x, 0);
        EXPECT_TRUE(scene.repaintedRow() == image) << "the frame with the band at " << x << " differs";
    }
}

// The first sweep: each of its frames is what Qt's whole repaint of the row draws with the band at
// that place.
TEST(FlickeringBand, AFirstSweepFrameIsWhatQtPaintsWhole)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    BandScene scene(1000);
    ASSERT_TRUE(window_test::showExposed(scene.window));
    scene.panel->start();
    std::map<int, QImage> shown; // by the band's place
    while (int(shown.size()) < scene.panel->frameCount() && int(shown.size()) < 200) {
        ASSERT_TRUE(scene.nextFrame());
        shown.emplace(scene.panel->band()->x(), scene.shownRow());
    }
    EXPECT_GE(int(shown.size()), scene.panel->frameCount() * 3 / 4);

    scene.panel->stop(true);
    for (const auto& [x, image] : shown) {
        scene.panel->band()->move(x, 0);
        EXPECT_TRUE(scene.repaintedRow() == image) << "the first sweep's frame with the band at " << x << " differs";
    }
}

// After a whole sweep, a change of the row (or of what shows through it) is on screen at the next
// frame and the frames after it, as Qt's own repaint draws it.
TEST(FlickeringBand, AChangeOfTheRowShowsAtTheNextFrame)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    struct Case
    {
        const char* name;
        std::function<void(BandScene&)> change;
    };
    const Case cases[] = {
        {"a label's text", [](BandScene& s) { s.text->setText("Frostmere LV 31"); }},
        {"a picture", [](BandScene& s) { s.picture->setPixmap(BandScene::filled(QColor(30, 200, 30, 120))); }},
        {"a style", [](BandScene& s) { s.text->setStyleSheet("font: 14px \"Microsoft YaHei\"; color: #00ff00;"); }},
        {"a widget shown", [](BandScene& s) { s.hidden->show(); }},
        {"a widget hidden", [](BandScene& s) { s.text->hide(); }},
        {"the row resized", [](BandScene& s) { s.row->resize(500, 60); }},
        {"the row moved", [](BandScene& s) { s.row->move(40, 30); }},
        {"a widget moved over the row", [](BandScene& s) { s.picture->move(200, 5); }},
        {"an effect over the row", [](BandScene& s) {
             auto* fade = new QGraphicsOpacityEffect(s.page);
             fade->setOpacity(0.5);
             s.page->setGraphicsEffect(fade);
         }},
        {"the window's background", [](BandScene& s) {
             QPalette palette = s.window.palette();
             palette.setColor(QPalette::Window, QColor(140, 40, 20));
             s.window.setPalette(palette);
         }},
    };
    for (const Case& c : cases) {
        BandScene scene(400);
        ASSERT_TRUE(window_test::showExposed(scene.window)) << c.name;
        scene.panel->start();
        ASSERT_TRUE(scene.sweptOnce()) << c.name;
        c.change(scene);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(scene.nextFrame()) << c.name;
            const QImage drawn = scene.shownRow();
            EXPECT_TRUE(drawn == scene.repaintedRow()) << c.name << ": frame " << frame << " after the change";
        }
    }
}

// The sweeping band changes nothing of what a player's pointer reaches: a tooltip of a label over
// the row, and hovering and pressing it, while the band sweeps.
TEST(FlickeringBand, PointerOverTheRowWhileTheBandSweeps)
{
    ASSERT_TRUE(testsupport::registerResourcePacks());
    BandScene scene(400);
    ASSERT_TRUE(window_test::showExposed(scene.window));
    scene.panel->start();
    ASSERT_TRUE(scene.sweptOnce());
    const QPoint overText = window_test::inWindow(scene.text, QPoint(20, 10));
    QTest::mouseMove(&scene.window, overText);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000)) << "no tooltip over the row";
    EXPECT_EQ(QToolTip::text(), "Ashwind");
    QToolTip::hideText();
    // Where the band lies, the row's own widgets get what the pointer does.
    EventCount presses(QEvent::MouseButtonPress);
    scene.row->installEventFilter(&presses);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.panel->band()->geometry().contains(QPoint(20, 30)); }, 3000));
    window_test::clickAt(&scene.window, window_test::inWindow(scene.row, QPoint(20, 30)));
    EXPECT_EQ(presses.seen, 1);
    ASSERT_TRUE(scene.nextFrame());
    const QImage drawn = scene.shownRow();
    EXPECT_TRUE(drawn == scene.repaintedRow());
}

} // namespace

} // namespace small_controls_test_file
