#include "UI/Toolkit/CWAnimatedSpriteSheet.h"

#include "ToolkitTestUtil.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/SteppingClock.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using toolkit_test::sheetPng;

void load(CWSpriteSheet& sheet, QSize size, QSize cell)
{
    const QByteArray png = sheetPng(size, cell);
    sheet.loadSheetFromData(reinterpret_cast<const uchar*>(png.constData()), png.size());
    sheet.setFrameSize(cell.width(), cell.height());
}

TEST(SpriteSheet, CellsAreNumberedAlongRowsOrColumns)
{
    CWSpriteSheet sheet;
    load(sheet, QSize(280, 70), QSize(28, 35));
    EXPECT_EQ(sheet.lastFrame(), 19);
    sheet.setFrame(11);
    EXPECT_EQ(sheet.sourceRect(), QRect(28, 35, 28, 35));
    sheet.setRowOrder(false);
    EXPECT_EQ(sheet.sourceRect(), QRect(140, 35, 28, 35));
    // Indices wrap within the range.
    sheet.setFrame(31);
    EXPECT_EQ(sheet.currentFrame(), 11);
}

TEST(SpriteSheet, OneColumnStripInEitherNumbering)
{
    CWSpriteSheet sheet;
    load(sheet, QSize(136, 1400), QSize(136, 35));
    sheet.setFrameRange(0, 39);
    sheet.setFrame(39);
    EXPECT_EQ(sheet.sourceRect(), QRect(0, 1365, 136, 35));
    sheet.setRowOrder(false);
    EXPECT_EQ(sheet.sourceRect(), QRect(0, 1365, 136, 35));
}

TEST(SpriteSheet, WholeSheetIsOneFrameWithoutFrameSizes)
{
    CWSpriteSheet sheet;
    const QByteArray png = sheetPng(QSize(50, 20), QSize(50, 20));
    sheet.loadSheetFromData(reinterpret_cast<const uchar*>(png.constData()), png.size());
    EXPECT_EQ(sheet.firstFrame(), 0);
    EXPECT_EQ(sheet.lastFrame(), 0);
    EXPECT_EQ(sheet.sourceRect(), QRect(0, 0, 50, 20));
}

TEST(SpriteSheet, SheetThatFailsToLoadHidesTheWidget)
{
    CWSpriteSheet sheet;
    sheet.show();
    const char garbage[] = "not an image";
    sheet.loadSheetFromData(reinterpret_cast<const uchar*>(garbage), sizeof garbage);
    EXPECT_TRUE(sheet.isLoaded());
    EXPECT_TRUE(sheet.isHidden());
    EXPECT_EQ(sheet.frameWidth(), 10);
    EXPECT_EQ(sheet.frameHeight(), 10);
    EXPECT_TRUE(sheet.sourceRect().isNull());
}

TEST(SpriteSheet, FrameLargerThanTheSheetHidesAtPaint)
{
    CWSpriteSheet sheet;
    sheet.resize(40, 40);
    load(sheet, QSize(30, 30), QSize(60, 60));
    sheet.show();
    EXPECT_TRUE(sheet.sourceRect().isNull());
    sheet.grab(); // paints now
    EXPECT_TRUE(sheet.isHidden());
}

class AnimatedSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.setClock(clock);
        load(sheet, QSize(136, 1400), QSize(136, 35)); // 40 frames
    }
    // The timer's slot, as the event loop would call it.
    void tick(int ms)
    {
        clock->advance(ms);
        QTimerEvent event(sheet.timerId());
        QApplication::sendEvent(&sheet, &event);
    }

    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    CWAnimatedSpriteSheet sheet;
};

TEST_F(AnimatedSheet, LateTickCatchesUpWholeFramesAndCarriesTheRest)
{
    sheet.start();
    ASSERT_TRUE(sheet.isRunning());
    tick(100);
    EXPECT_EQ(sheet.currentFrame(), 3);
    tick(32); // 1 ms kept + 32
    EXPECT_EQ(sheet.currentFrame(), 4);
    tick(32);
    EXPECT_EQ(sheet.currentFrame(), 4);
}

TEST_F(AnimatedSheet, RestComesOnlyAfterTheFirstFullCycle)
{
    sheet.setSlowInterval(600);
    sheet.start();
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 1) << "no rest before the first cycle";
    for (int i = 0; i < 38; ++i)
        tick(33);
    EXPECT_EQ(sheet.currentFrame(), 39);
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 0);
    EXPECT_TRUE(sheet.restPending());
    for (int i = 0; i < 18; ++i)
        tick(33); // 594 ms
    EXPECT_EQ(sheet.currentFrame(), 0);
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 1);
    EXPECT_FALSE(sheet.restPending());
    tick(33 - 27); // the 27 ms over the rest carry over
    EXPECT_EQ(sheet.currentFrame(), 2);
}

TEST_F(AnimatedSheet, SlowIntervalNotAboveTheFrameIntervalMeansNoRest)
{
    sheet.setSlowInterval(33);
    sheet.setFrameRange(0, 1);
    sheet.start();
    tick(33);
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 0);
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 1);
}

TEST_F(AnimatedSheet, NonPositiveIntervalNeverStepsAndStopsARunningSheet)
{
    for (int interval : {0, -5}) {
        sheet.setFrameInterval(interval);
        sheet.start();
        EXPECT_FALSE(sheet.isRunning()) << interval;
        tick(100); // must return, not spin
        EXPECT_EQ(sheet.currentFrame(), 0);
    }
    for (int interval : {0, -1}) {
        sheet.setFrameInterval(33);
        sheet.start();
        ASSERT_TRUE(sheet.isRunning());
        sheet.setFrameInterval(interval);
        EXPECT_FALSE(sheet.isRunning()) << interval;
        tick(100);
        EXPECT_EQ(sheet.currentFrame(), 0);
    }
}

TEST_F(AnimatedSheet, StartAgainKeepsTheFrameAndStopKeepsItShown)
{
    sheet.start();
    tick(70);
    EXPECT_EQ(sheet.currentFrame(), 2);
    sheet.stop();
    EXPECT_FALSE(sheet.isRunning());
    EXPECT_EQ(sheet.currentFrame(), 2);
    sheet.start();
    tick(33);
    EXPECT_EQ(sheet.currentFrame(), 3);
}

// A tick that comes late (after a hidden spell, or one the shared timer slept through) shows the
// frame a tick at every millisecond would have shown, the rests after each wrap included.
TEST(AnimatedSheetClock, ALateTickLandsWhereRegularTicksWould)
{
    const QByteArray png = toolkit_test::sheetPng(QSize(136, 350), QSize(136, 35)); // 10 frames
    struct Case
    {
        int slow;
        int before; // ms of regular ticks before the late one
        int late;   // ms the late tick comes after them
    };
    const Case cases[] = {{600, 0, 100},     {600, 0, 330},    {600, 0, 1000},  {600, 250, 700},
                          {600, 320, 5000},  {600, 0, 100000}, {0, 0, 100000},  {600, 1000, 123457},
                          {33, 200, 100000}};
    for (const Case& c : cases) {
        auto regularClock = std::make_shared<SteppingClock>();
        auto lateClock = std::make_shared<SteppingClock>();
        CWAnimatedSpriteSheet regular, late;
        for (auto [sheet, clock] : {std::pair{&regular, regularClock}, std::pair{&late, lateClock}}) {
            sheet->loadSheetFromData(reinterpret_cast<const uchar*>(png.constData()), png.size());
            sheet->setFrameSize(136, 35);
            sheet->setClock(clock);
            sheet->setSlowInterval(c.slow);
            sheet->start();
        }
        const auto tick = [](CWAnimatedSpriteSheet& sheet, SteppingClock& clock, int ms) {
            clock.advance(ms);
            QTimerEvent event(sheet.timerId());
            QApplication::sendEvent(&sheet, &event);
        };
        for (int ms = 0; ms < c.before; ++ms) {
            tick(regular, *regularClock, 1);
            tick(late, *lateClock, 1);
        }
        for (int ms = 0; ms < c.late; ++ms)
            tick(regular, *regularClock, 1);
        tick(late, *lateClock, c.late);
        EXPECT_EQ(late.currentFrame(), regular.currentFrame()) << c.slow << " " << c.before << " " << c.late;
        EXPECT_EQ(late.restPending(), regular.restPending()) << c.slow << " " << c.before << " " << c.late;
        EXPECT_EQ(late.msUntilDue(), regular.msUntilDue()) << c.slow << " " << c.before << " " << c.late;
    }
}

// Counts its paints, to see which ticks repaint.
class CountingSheet : public CWAnimatedSpriteSheet
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CWAnimatedSpriteSheet::paintEvent(event);
    }
};

TEST(AnimatedSheetPaint, ATickBeforeTheNextFrameIsDueRepaintsNothing)
{
    auto clock = std::make_shared<SteppingClock>();
    CountingSheet sheet;
    sheet.setClock(clock);
    load(sheet, QSize(136, 1400), QSize(136, 35));
    sheet.resize(136, 35);
    sheet.show();
    sheet.start();
    QApplication::processEvents();
    const auto tick = [&](int ms) {
        clock->advance(ms);
        QTimerEvent event(sheet.timerId());
        QApplication::sendEvent(&sheet, &event);
        QApplication::processEvents();
    };
    const int before = sheet.paints;
    tick(20);
    EXPECT_EQ(sheet.currentFrame(), 0);
    EXPECT_EQ(sheet.paints, before);
    tick(13);
    EXPECT_EQ(sheet.currentFrame(), 1);
    EXPECT_GT(sheet.paints, before);
}

// Sheets with the same interval run on one timer; each still steps by its own clock, and stopping
// one leaves the others running.
TEST(AnimatedSheetPaint, SheetsShareOneTimerPerIntervalAndKeepTheirOwnClocks)
{
    auto early = std::make_shared<SteppingClock>();
    auto late = std::make_shared<SteppingClock>();
    // Sheets step only while shown: these are started first and join the timers when shown.
    QWidget host;
    CWAnimatedSpriteSheet first(&host), second(&host), third(&host), slower(&host);
    for (auto* sheet : {&first, &second, &third, &slower})
        load(*sheet, QSize(136, 1400), QSize(136, 35));
    first.setClock(early);
    second.setClock(late);
    third.setClock(late);
    slower.setFrameInterval(50);
    for (auto* sheet : {&first, &second, &third, &slower})
        sheet->start();
    EXPECT_EQ(first.timerId(), -1) << "not shown yet";
    host.show();
    ASSERT_NE(first.timerId(), -1);
    EXPECT_EQ(first.timerId(), second.timerId());
    EXPECT_NE(first.timerId(), slower.timerId());
    third.stop();
    EXPECT_TRUE(second.isRunning());

    early->advance(100); // three frames due
    late->advance(40);   // one frame due
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (first.currentFrame() != 0 || second.currentFrame() != 0)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // deadline
    loop.exec();
    // One tick of the shared timer stepped both: each by the frames its own clock made due.
    EXPECT_EQ(first.currentFrame(), 3);
    EXPECT_EQ(second.currentFrame(), 1);
    EXPECT_EQ(third.currentFrame(), 0);
}

// Sprites naming one sheet file: nothing is decoded before a paint, the file is decoded once for
// all of them (a large one on a worker), each draws its own frame, and the pixels go with the
// last sprite.
TEST(SpriteSheetFile, SpritesOfOneFileShareItsPixelsAndDrawTheirOwnFrames)
{
    const struct
    {
        QSize sheet;
        QSize cell;
        const char* what;
    } cases[] = {{QSize(280, 70), QSize(28, 35), "small"}, {QSize(380, 3850), QSize(380, 77), "large"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheetPng(c.sheet, c.cell));
        file.close();
        // The colour sheetPng gives the cell at column x, row y.
        const auto cellColour = [](int x, int y) { return QColor(x * 20 % 256, y * 20 % 256, 128); };

        qint64 firstPixels = 0;
        {
            CWSpriteSheet a, b;
            for (CWSpriteSheet* sprite : {&a, &b}) {
                sprite->resize(c.cell);
                sprite->loadSheet(path.toStdString());
                sprite->setFrameSize(c.cell.width(), c.cell.height());
            }
            const int columns = c.sheet.width() / c.cell.width();
            a.setFrame(1);
            b.setFrame(3);
            EXPECT_EQ(a.lastFrame(), columns * (c.sheet.height() / c.cell.height()) - 1);
            EXPECT_TRUE(a.sheet().isNull()) << "decoded before any paint";

            const QImage shotA = a.grab().toImage();
            const QImage shotB = b.grab().toImage();
            EXPECT_FALSE(a.sheet().isNull());
            EXPECT_EQ(a.sheet().cacheKey(), b.sheet().cacheKey()) << "each sprite decoded its own copy";
            const QPoint middle(c.cell.width() / 2, c.cell.height() / 2);
            EXPECT_EQ(QColor(shotA.pixel(middle)), cellColour(1 % columns, 1 / columns));
            EXPECT_EQ(QColor(shotB.pixel(middle)), cellColour(3 % columns, 3 / columns));
            firstPixels = a.sheet().cacheKey();
        }
        CWSpriteSheet again;
        again.resize(c.cell);
        again.loadSheet(path.toStdString());
        again.setFrameSize(c.cell.width(), c.cell.height());
        again.grab();
        EXPECT_FALSE(again.sheet().isNull());
        EXPECT_NE(again.sheet().cacheKey(), firstPixels) << "the pixels outlived every sprite of them";
    }
}

// A header that gives the size over pixels that do not decode: the sprite paints nothing, and
// later paints do not read the file again.
TEST(SpriteSheetFile, PixelsThatDoNotDecodeAreTriedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.png");
    const QByteArray whole = sheetPng(QSize(280, 70), QSize(28, 35));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Everything up to a few bytes into the pixel data.
    const int pixelData = whole.indexOf("IDAT");
    ASSERT_GT(pixelData, 0);
    file.write(whole.left(pixelData + 16));
    file.close();
    CWSpriteSheet sprite;
    sprite.resize(28, 35);
    sprite.loadSheet(path.toStdString());
    sprite.setFrameSize(28, 35);
    ASSERT_EQ(sprite.lastFrame(), 19) << "the header's size gives the frame grid";
    sprite.grab();
    EXPECT_TRUE(sprite.sheet().isNull());
    // Whole now: a sprite that read it at every paint would show it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole);
    file.close();
    sprite.grab();
    EXPECT_TRUE(sprite.sheet().isNull()) << "the file was decoded again";
}

TEST(SpriteSheetFile, AFileThatIsNoImageHidesTheSprite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    for (const QString& name : {path, dir.filePath("missing.png")}) {
        CWSpriteSheet sprite;
        sprite.show();
        sprite.loadSheet(name.toStdString());
        EXPECT_TRUE(sprite.isHidden()) << name.toStdString();
        EXPECT_TRUE(sprite.sourceRect().isNull());
    }
}

// The mode buttons draw a 380x3850 sheet of 380x77 cells at 214x40: its pixels are decoded at that
// size, each cell scaled on its own (no edge of a neighbour bleeds in), and the frames drawn are
// the right cells, whether the worker decoded it or the first paint came first. A sprite that
// draws it larger later gets it whole again, and sprites of it share that.
TEST(SpriteSheetFile, ASheetDrawnSmallerIsDecodedAtItsDrawnSize)
{
    const auto cellColour = [](int row) { return QColor(0, row * 20 % 256, 128); };
    for (const bool workerFirst : {true, false}) {
        SCOPED_TRACE(workerFirst ? "decoded on the worker" : "decoded by the first paint");
        QTemporaryDir dir;
        const QString path = dir.filePath("large.png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheetPng(QSize(380, 3850), QSize(380, 77)));
        file.close();

        CWSpriteSheet sprite;
        sprite.resize(214, 40);
        sprite.loadSheet(path.toStdString());
        sprite.setFrameSize(380, 77);
        if (workerFirst)
            QApplication::processEvents();
        for (const int frame : {0, 1, 13, 49}) {
            sprite.setFrame(frame);
            const QImage shot = sprite.grab().toImage();
            EXPECT_EQ(sprite.sheet().size(), QSize(214, 2000));
            for (const QPoint at : {QPoint(107, 0), QPoint(107, 20), QPoint(107, 39), QPoint(0, 20), QPoint(213, 20)})
                EXPECT_EQ(QColor(shot.pixel(at)), cellColour(frame)) << "frame " << frame << " at " << at.x() << ","
                                                                     << at.y();
        }
        EXPECT_EQ(sprite.sourceRect(), QRect(0, 49 * 77, 380, 77)) << "frames are still counted in the file's cells";

        sprite.resize(380, 77);
        sprite.setFrame(13);
        const QImage whole = sprite.grab().toImage();
        EXPECT_EQ(sprite.sheet().size(), QSize(380, 3850));
        EXPECT_EQ(QColor(whole.pixel(190, 0)), cellColour(13));
        EXPECT_EQ(QColor(whole.pixel(190, 76)), cellColour(13));

        CWSpriteSheet small;
        small.resize(214, 40);
        small.loadSheet(path.toStdString());
        small.setFrameSize(380, 77);
        small.setFrame(2);
        const QImage shot = small.grab().toImage();
        EXPECT_EQ(small.sheet().cacheKey(), sprite.sheet().cacheKey()) << "the whole pixels are not shared";
        EXPECT_EQ(QColor(shot.pixel(107, 20)), cellColour(2));
    }
}

// Threads of Qt's global pool now running in this program (each test runs in a process of its own).
int pooledThreads()
{
    int count = 0;
    const QDir tasks("/proc/self/task");
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

// A large translucent sheet's pixels are premultiplied as Qt's own conversion of the whole file
// gives them (drawn at its cell size, and each cell scaled from them when drawn smaller), and the
// decodes start none of Qt's pool threads: a thread per core, each with its own stack and malloc
// arena, for a conversion made once. A suite of its own, so its process has used no pool before.
TEST(SpriteSheetDecode, ALargeTranslucentSheetIsPremultipliedAsQtDoesItWithoutItsPool)
{
    QTemporaryDir dir;
    const QSize cell(512, 60), smaller(256, 30);
    QImage file(512, 600, QImage::Format_ARGB32);
    for (int y = 0; y < file.height(); ++y)
        for (int x = 0; x < file.width(); ++x)
            file.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, (x + 3 * y) % 256));
    // A file per sprite: sprites of one file would share (and widen) its pixels.
    const QString wholePath = dir.filePath("whole.png"), smallerPath = dir.filePath("smaller.png");
    ASSERT_TRUE(file.save(wholePath));
    ASSERT_TRUE(file.save(smallerPath));

    const int poolBefore = pooledThreads();
    CWSpriteSheet whole, scaled;
    for (auto [sprite, path, drawn] : {std::make_tuple(&whole, wholePath, cell), std::make_tuple(&scaled, smallerPath, smaller)}) {
        sprite->resize(drawn);
        sprite->loadSheet(path.toStdString());
        sprite->setFrameSize(cell.width(), cell.height());
    }
    QApplication::processEvents(); // the workers take them
    whole.grab();
    scaled.grab();
    EXPECT_EQ(pooledThreads(), poolBefore) << "the decodes started threads of Qt's pool";

    const QImage premultiplied = QImage(wholePath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage cells(256, 300, QImage::Format_ARGB32_Premultiplied);
    cells.fill(Qt::transparent);
    QPainter painter(&cells);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = 0; row < 10; ++row)
        painter.drawImage(QPoint(0, row * 30), premultiplied.copy(0, row * 60, 512, 60)
                                                   .scaled(smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    for (auto [sprite, expected] : {std::make_pair(&whole, premultiplied), std::make_pair(&scaled, cells)}) {
        const QImage held = sprite->sheet().toImage();
        ASSERT_EQ(held.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(held == expected) << "the held pixels differ from Qt's own conversion, drawn at "
                                      << sprite->width() << "x" << sprite->height();
    }
}

// The last sprite of a large sheet goes while its pixels are being decoded on a worker: the GUI
// thread lets the sheet go at once, it does not wait for the decode to end.
TEST(SpriteSheetDecode, ASpriteGoingWhileItsSheetDecodesDoesNotWaitForTheDecode)
{
    QTemporaryDir dir;
    const QImage file = toolkit_test::noisyImage(QSize(2048, 2048));
    const QString path = dir.filePath("large.png");
    ASSERT_TRUE(file.save(path, "PNG", 100));
    QElapsedTimer clock;
    clock.start();
    ASSERT_FALSE(QImage(path).isNull());
    const qint64 decodeMs = clock.elapsed();

    auto* sprite = new CWSpriteSheet;
    sprite->resize(512, 512);
    sprite->loadSheet(path.toStdString());
    sprite->setFrameSize(2048, 2048);
    QApplication::processEvents(); // the worker takes the decode
    clock.restart();
    delete sprite;
    const qint64 goneMs = clock.elapsed();
    EXPECT_LT(goneMs * 4, decodeMs) << "the sprite took " << goneMs << " ms to go, a decode takes " << decodeMs << " ms";
}

// Runs the event loop for a while, counting the timer events that carry the given timer id.
int timerEventsFor(int timerId, int ms)
{
    struct Counter : QObject
    {
        int id = -1;
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == id)
                ++count;
            return false;
        }
    } counter;
    counter.id = timerId;
    qApp->installEventFilter(&counter);
    // No timer of its own: a new timer would be given the id just freed.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    qApp->removeEventFilter(&counter);
    return counter.count;
}

// A running sheet on a hidden page neither ticks nor steps; shown again, it takes up its clock
// where it is, as a sheet that had been stepping all along would show it.
TEST(AnimatedSheetPaint, AHiddenSheetNeverWakesTheProgramAndCatchesUpWhenShown)
{
    auto clock = std::make_shared<SteppingClock>();
    QWidget page;
    page.resize(200, 60);
    CWAnimatedSpriteSheet sheet(&page);
    sheet.setClock(clock);
    load(sheet, QSize(136, 1400), QSize(136, 35));
    sheet.resize(136, 35);
    page.show();
    sheet.start();
    const int shared = sheet.timerId();
    ASSERT_NE(shared, -1);
    EXPECT_GT(timerEventsFor(shared, 150), 0) << "a shown sheet ticks";

    page.hide();
    EXPECT_TRUE(sheet.isRunning());
    EXPECT_EQ(sheet.timerId(), -1);
    clock->advance(100); // three frames' time passes while hidden
    EXPECT_EQ(timerEventsFor(shared, 150), 0) << "the hidden sheet's timer still wakes the program";
    EXPECT_EQ(sheet.currentFrame(), 0);

    page.show();
    ASSERT_NE(sheet.timerId(), -1);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sheet.currentFrame() != 0)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // deadline
    loop.exec();
    EXPECT_EQ(sheet.currentFrame(), 3);

    // Stopped while hidden, it stays off the timer when shown.
    page.hide();
    sheet.stop();
    page.show();
    EXPECT_EQ(sheet.timerId(), -1);
    EXPECT_FALSE(sheet.isRunning());
}

// Records the rectangle of each paint.
class RectSheet : public CWAnimatedSpriteSheet
{
public:
    using CWAnimatedSpriteSheet::CWAnimatedSpriteSheet;
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted.push_back(event->rect());
        CWAnimatedSpriteSheet::paintEvent(event);
    }
};

// A shine strip: each 136 x 35 frame is clear but for a 20 px band that moves along. A step
// repaints where the old and the new band lie, not the whole strip; a step between two clear
// frames repaints nothing; the picture is what a whole repaint would show.
TEST(AnimatedSheetPaint, AStepRepaintsOnlyWhereTheOldOrTheNewBandLies)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shine.png");
    QImage strip(136, 35 * 5, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int frame = 0; frame < 3; ++frame)
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 20; ++x)
                strip.setPixel(40 * frame + x, 35 * frame + y, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(strip.save(path)); // frames 3 and 4 stay clear

    auto clock = std::make_shared<SteppingClock>();
    QWidget window;
    window.resize(300, 100);
    RectSheet sheet(&window);
    sheet.setClock(clock);
    sheet.setGeometry(10, 10, 136, 35);
    sheet.loadSheet(path.toStdString());
    sheet.setFrameSize(136, 35);
    window.show();
    // The window's first paints (the first one decodes the pixels) are over before the steps.
    QElapsedTimer settle;
    settle.start();
    while (sheet.painted.empty() && settle.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(sheet.painted.empty());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    sheet.start();
    const auto stepTo = [&](int frame) {
        sheet.painted.clear();
        clock->advance(33);
        QTimerEvent event(sheet.timerId());
        QApplication::sendEvent(&sheet, &event);
        QApplication::processEvents();
        EXPECT_EQ(sheet.currentFrame(), frame);
    };
    stepTo(1);
    ASSERT_FALSE(sheet.painted.empty());
    for (const QRect& r : sheet.painted) {
        EXPECT_TRUE(r.contains(QRect(0, 0, 20, 35)) && r.contains(QRect(40, 0, 20, 35))) << "old or new band left out";
        EXPECT_LT(r.width(), 136) << "the whole strip repainted";
    }
    QImage shown(sheet.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    sheet.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qAlpha(shown.pixel(45, 10)), 255);
    EXPECT_EQ(qAlpha(shown.pixel(5, 10)), 0) << "the old band stays on screen";

    stepTo(2);
    stepTo(3);
    EXPECT_FALSE(sheet.painted.empty()) << "the last band stays on screen";
    stepTo(4);
    EXPECT_TRUE(sheet.painted.empty()) << "a step between two clear frames repainted";
}

// During the rest after a cycle no frame is due: the shared timer waits for the rest's end
// instead of waking the program every frame interval, and the sheet still leaves the rest on time.
TEST(AnimatedSheetPaint, TheTimerSleepsThroughTheRestAfterACycle)
{
    auto clock = std::make_shared<SteppingClock>();
    QWidget page;
    CWAnimatedSpriteSheet sheet(&page);
    sheet.setClock(clock);
    load(sheet, QSize(136, 1400), QSize(136, 35));
    sheet.setSlowInterval(600);
    page.show();
    sheet.start();
    const auto stepBy = [&](int ms) {
        clock->advance(ms);
        QTimerEvent event(sheet.timerId());
        QApplication::sendEvent(&sheet, &event);
    };
    for (int i = 0; i < 40; ++i)
        stepBy(33);
    ASSERT_TRUE(sheet.restPending());
    EXPECT_EQ(sheet.msUntilDue(), 600);
    // The next tick of the shared timer sets it to the rest; then it stays quiet.
    ASSERT_GT(timerEventsFor(sheet.timerId(), 150), 0);
    EXPECT_EQ(timerEventsFor(sheet.timerId(), 200), 0) << "the timer ticks through the rest";
    stepBy(600);
    EXPECT_EQ(sheet.currentFrame(), 1);
    EXPECT_FALSE(sheet.restPending());
}

// Sheets of one interval share a timer: one resting after its cycle does not put the timer to
// sleep while another still steps, whichever of them joined the timer first.
TEST(AnimatedSheetPaint, ARestingSheetLetsTheSharedTimerTickWhileAnotherSteps)
{
    for (const bool restingFirst : {true, false}) {
        SCOPED_TRACE(restingFirst ? "the resting sheet joined first" : "the stepping sheet joined first");
        auto restingClock = std::make_shared<SteppingClock>();
        auto steppingClock = std::make_shared<SteppingClock>();
        QWidget page;
        CWAnimatedSpriteSheet resting(&page), stepping(&page);
        for (auto* sheet : {&resting, &stepping}) {
            load(*sheet, QSize(136, 1400), QSize(136, 35));
            sheet->setSlowInterval(600);
        }
        resting.setClock(restingClock);
        stepping.setClock(steppingClock);
        page.show();
        (restingFirst ? resting : stepping).start();
        (restingFirst ? stepping : resting).start();
        ASSERT_EQ(resting.timerId(), stepping.timerId());
        for (int i = 0; i < 40; ++i) {
            restingClock->advance(33);
            QTimerEvent event(resting.timerId());
            QApplication::sendEvent(&resting, &event);
        }
        ASSERT_TRUE(resting.restPending());
        ASSERT_FALSE(stepping.restPending());
        // Left to the rest, the timer would tick once and then wait 600 ms.
        EXPECT_GE(timerEventsFor(stepping.timerId(), 300), 3) << "the timer sleeps through a frame due";
    }
}

// A strip whose frames 0 to 29 and 31 to 39 are clear and whose frame 30 holds a band: steps
// between frames with the very same pixels change nothing on screen, so the shared timer sleeps
// through them and wakes when the band is due; the band still comes and goes by the sheet's clock,
// and the steps that change nothing repaint nothing.
TEST(AnimatedSheetPaint, TheTimerSleepsThroughFramesThatLookAlike)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("band.png");
    QImage strip(136, 35 * 40, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 20; ++x)
            strip.setPixel(60 + x, 35 * 30 + y, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(strip.save(path));

    auto clock = std::make_shared<SteppingClock>();
    QWidget window;
    window.resize(300, 100);
    RectSheet sheet(&window);
    sheet.setClock(clock);
    sheet.setGeometry(10, 10, 136, 35);
    sheet.loadSheet(path.toStdString());
    sheet.setFrameSize(136, 35);
    sheet.setSlowInterval(600);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (sheet.painted.empty() && settle.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(sheet.painted.empty()) << "the first paint decodes the pixels";
    sheet.start();
    EXPECT_TRUE(sheet.looksAlike(0, 29));
    EXPECT_FALSE(sheet.looksAlike(29, 30));
    EXPECT_EQ(sheet.msUntilChange(), 30 * 33);

    // The first tick of the shared timer finds nothing due and sets it to the band's time.
    ASSERT_GT(timerEventsFor(sheet.timerId(), 150), 0);
    EXPECT_EQ(timerEventsFor(sheet.timerId(), 300), 0) << "the timer ticks through frames that look alike";

    const auto stepBy = [&](int ms) {
        sheet.painted.clear();
        clock->advance(ms);
        QTimerEvent event(sheet.timerId());
        QApplication::sendEvent(&sheet, &event);
        QApplication::processEvents();
    };
    stepBy(29 * 33);
    EXPECT_EQ(sheet.currentFrame(), 29);
    EXPECT_TRUE(sheet.painted.empty()) << "a step between frames that look alike repainted";
    stepBy(33);
    EXPECT_EQ(sheet.currentFrame(), 30);
    EXPECT_FALSE(sheet.painted.empty()) << "the band is not drawn";
    // After the band: the step that clears it, then nothing until the band comes round again,
    // past the end of the cycle and the rest.
    EXPECT_EQ(sheet.msUntilChange(), 33);
    stepBy(33);
    EXPECT_EQ(sheet.currentFrame(), 31);
    EXPECT_FALSE(sheet.painted.empty()) << "the band stays on screen";
    EXPECT_EQ(sheet.msUntilChange(), 9 * 33 + 600 + 29 * 33);
    stepBy(9 * 33 + 600 + 29 * 33);
    EXPECT_EQ(sheet.currentFrame(), 30);
}

// A sprite given another file of the same frame size tells its frames apart by the new file's
// pixels, not by what it found in the first file's.
TEST(AnimatedSheetPaint, AnotherFileOfTheSameFrameSizeIsLookedAtAnew)
{
    QTemporaryDir dir;
    const auto bandAt = [&](int frame) {
        const QString path = dir.filePath(QString("band%1.png").arg(frame));
        QImage strip(136, 35 * 40, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 20; ++x)
                strip.setPixel(60 + x, 35 * frame + y, qRgba(255, 255, 255, 255));
        EXPECT_TRUE(strip.save(path));
        return path.toStdString();
    };
    const std::string late = bandAt(30), early = bandAt(1);
    QWidget window;
    window.resize(300, 100);
    RectSheet sheet(&window);
    sheet.setGeometry(10, 10, 136, 35);
    window.show();
    const auto decoded = [&](const std::string& path) {
        sheet.painted.clear();
        sheet.loadSheet(path);
        sheet.setFrameSize(136, 35);
        QElapsedTimer settle;
        settle.start();
        while (sheet.painted.empty() && settle.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return !sheet.painted.empty();
    };
    ASSERT_TRUE(decoded(late));
    EXPECT_TRUE(sheet.looksAlike(0, 1));
    EXPECT_FALSE(sheet.looksAlike(29, 30));
    ASSERT_TRUE(decoded(early));
    EXPECT_FALSE(sheet.looksAlike(0, 1));
    EXPECT_TRUE(sheet.looksAlike(29, 30));
    EXPECT_TRUE(sheet.looksAlike(0, 2));
}

} // namespace

// A faded sprite paints its frame straight at the effect's opacity instead of through Qt's
// off-screen blend: on screen it must look as the same picture under Qt's own opacity effect,
// without a child widget, with one (the child keeps Qt's blend) and with one that has gone again,
// and at the opacity's ends. The effect stays the sprite's, with its opacity.
class FramePainter : public QWidget
{
public:
    FramePainter(QWidget* parent, QPixmap frame) : QWidget(parent), frame_(std::move(frame)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true); // as the sprite draws
        painter.drawPixmap(rect(), frame_);
    }

private:
    QPixmap frame_;
};

TEST(SpriteSheetFade, AFadedSpriteLooksAsUnderQtsOpacityEffect)
{
    QImage sheetImage(60, 40, QImage::Format_ARGB32);
    sheetImage.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            sheetImage.setPixel(x, y, x < 20 ? qRgba(250, 240, 40, 255) : x < 40 ? qRgba(30, 200, 90, 140) : 0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sheetImage.save(&buffer, "PNG"));

    for (const double alpha : {0.8, 0.3, 1.0, 0.0}) {
        enum class Child { None, Shown, Gone };
        for (const Child child : {Child::None, Child::Shown, Child::Gone}) {
            SCOPED_TRACE(testing::Message() << "opacity " << alpha
                                            << (child == Child::Shown ? ", with a child"
                                                : child == Child::Gone ? ", a child gone again" : ""));
            QWidget window;
            window.resize(200, 80);
            window.setAutoFillBackground(true);
            QPalette palette = window.palette();
            palette.setColor(QPalette::Window, QColor(20, 60, 160));
            window.setPalette(palette);
            CWSpriteSheet sprite(&window);
            sprite.setGeometry(10, 10, 72, 24); // drawn larger than its 60 x 20 frame
            sprite.loadSheetFromData(reinterpret_cast<const uchar*>(png.constData()), png.size());
            sprite.setFrameSize(60, 20);
            sprite.setAlpha(0.5);
            sprite.setAlpha(alpha);
            FramePainter reference(&window, QPixmap::fromImage(sheetImage.copy(0, 0, 60, 20)));
            reference.setGeometry(110, 10, 72, 24);
            auto* effect = new QGraphicsOpacityEffect;
            effect->setOpacity(alpha);
            reference.setGraphicsEffect(effect);
            if (child != Child::None) {
                for (QWidget* parent : {static_cast<QWidget*>(&sprite), static_cast<QWidget*>(&reference)}) {
                    auto* red = new QWidget(parent);
                    red->setGeometry(50, 4, 10, 10);
                    red->setAutoFillBackground(true);
                    red->setPalette(QPalette(QColor(200, 30, 30)));
                }
            }
            window_test::showExposed(window);
            if (child == Child::Gone) {
                qDeleteAll(sprite.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
                qDeleteAll(reference.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
                window.repaint();
            }
            EXPECT_DOUBLE_EQ(sprite.getAlpha(), alpha);
            // Qt's effect only where a child must blend with the sprite as one layer.
            if (child == Child::Shown && alpha != 1.0) {
                ASSERT_NE(sprite.graphicsEffect(), nullptr);
                EXPECT_DOUBLE_EQ(qobject_cast<QGraphicsOpacityEffect*>(sprite.graphicsEffect())->opacity(), alpha);
            } else {
                EXPECT_EQ(sprite.graphicsEffect(), nullptr);
            }
            // What the screen shows, painted through the window's backing store.
            const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
            ASSERT_FALSE(shown.isNull());
            int worst = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 72; ++x) {
                    const QRgb a = shown.pixel(10 + x, 10 + y), b = shown.pixel(110 + x, 10 + y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 2);
            // The faded picture is on screen at all: its yellow part shows through the blue.
            const QRgb yellow = shown.pixel(15, 15);
            if (alpha > 0.5) {
                EXPECT_GT(qRed(yellow), 150);
            } else if (alpha == 0.0) {
                EXPECT_EQ(yellow, shown.pixel(5, 5));
            }
        }
    }
}

// A sprite of a sheet file drawn at another size than its frames (the common button's shine at
// rest): once it keeps its frames drawn at that size, each frame must still look as the frame
// drawn stretched at the same opacity does, clear frames included; and a new size is drawn right
// at once.
TEST(SpriteSheetFile, AStretchedSpriteLooksAsItsFrameDrawnStretched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("strip.png");
    QImage sheetImage(136, 35 * 6, QImage::Format_ARGB32);
    sheetImage.fill(Qt::transparent);
    for (int frame = 0; frame < 5; ++frame) // frame 5 stays clear
        for (int y = 3; y < 30; ++y)
            for (int x = 0; x < 25; ++x)
                sheetImage.setPixel(17 * frame + x, 35 * frame + y,
                                    qRgba(40 * frame + 50, 255 - 9 * x, 8 * y, x % 3 == 0 ? 255 : 120));
    ASSERT_TRUE(sheetImage.save(path));

    QWidget window;
    window.resize(300, 120);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(20, 60, 160)));
    CWSpriteSheet sprite(&window);
    sprite.setGeometry(10, 10, 118, 31); // 87% of its frame, as at rest
    sprite.loadSheet(path.toStdString());
    sprite.setFrameSize(136, 35);
    sprite.setAlpha(0.8);
    std::vector<std::unique_ptr<FramePainter>> references;
    for (int frame = 0; frame < 6; ++frame) {
        auto reference = std::make_unique<FramePainter>(&window, QPixmap::fromImage(sheetImage.copy(0, 35 * frame, 136, 35)));
        reference->setGeometry(150, 10, 118, 31);
        auto* effect = new QGraphicsOpacityEffect;
        effect->setOpacity(0.8);
        reference->setGraphicsEffect(effect);
        reference->hide();
        references.push_back(std::move(reference));
    }
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && settle.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const auto shownNow = [&] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    };
    const auto worstDifference = [&](const QImage& shown, QSize size) {
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = shown.pixel(10 + x, 10 + y), b = shown.pixel(150 + x, 10 + y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        return worst;
    };
    // Painted often enough at this size for its frames to be kept, then every frame in turn.
    for (int i = 0; i < 4; ++i)
        sprite.repaint();
    for (int frame : {1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        sprite.setFrame(frame);
        for (auto& reference : references)
            reference->hide();
        references[frame]->show();
        EXPECT_LE(worstDifference(shownNow(), sprite.size()), 2);
    }
    // A size of a scale animation.
    sprite.resize(125, 33);
    for (auto& reference : references)
        reference->resize(125, 33);
    sprite.setFrame(3);
    references[0]->hide();
    references[3]->show();
    EXPECT_LE(worstDifference(shownNow(), QSize(125, 33)), 2);
    // A hover's fade to full opacity and back: kept frames are faded to the opacity they are kept
    // at, so each opacity, before and after its frames are kept, looks as the reference's.
    for (const double alpha : {1.0, 0.8}) {
        SCOPED_TRACE(testing::Message() << "faded to " << alpha);
        sprite.setAlpha(alpha);
        static_cast<QGraphicsOpacityEffect*>(references[3]->graphicsEffect())->setOpacity(alpha);
        for (int paints = 0; paints < 5; ++paints) {
            sprite.repaint();
            EXPECT_LE(worstDifference(shownNow(), QSize(125, 33)), 2) << "after " << paints << " paints";
        }
    }
}
