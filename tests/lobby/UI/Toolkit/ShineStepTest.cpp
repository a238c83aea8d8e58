// The common button's shine steps as the player sees them: whatever the button's look, whatever
// lies under or over the strip, and whatever changes there between two steps, the window shows
// after each step what a whole new paint of it shows.
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include "ShiningButton.h"
#include "ToolkitTestUtil.h"

#include "lobby/View/WindowTestSupport.h"
#include "support/RecordingSoundManager.h"
#include "support/SteppingClock.h"
#include "support/XvfbSession.h"

#include <QApplication>
#include <QCursor>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace {

QString savedImage(const QTemporaryDir& dir, const char* name, QColor colour)
{
    QImage image(136, 35, QImage::Format_ARGB32);
    image.fill(colour);
    // An edge of another colour, so a face drawn at the wrong place or size shows.
    QPainter(&image).fillRect(0, 0, 136, 4, QColor(250, 250, 250, 200));
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Four common buttons with an 8-frame shine (a 20 px band moving 12 px a frame) and faces of their
// own per look, half of them on a page, over a ground widget; one stepping clock.
struct ShineWindow
{
    ScopedRecordingSound sound;
    QTemporaryDir dir;
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    QWidget window;
    QWidget* ground = nullptr;
    QWidget* page = nullptr;
    std::vector<CWGeneralButton*> buttons;

    ShineWindow()
    {
        const QString shine = toolkit_test::savedShineStrip(dir);
        const QString normal = savedImage(dir, "normal.png", QColor(40, 90, 160, 120));
        const QString hover = savedImage(dir, "hover.png", QColor(60, 160, 90, 150));
        const QString pressed = savedImage(dir, "pressed.png", QColor(160, 60, 60, 170));
        const QString disabled = savedImage(dir, "disabled.png", QColor(90, 90, 90, 200));

        window.resize(420, 220);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(QColor(90, 20, 30)));
        ground = new QWidget(&window);
        ground->setGeometry(0, 0, 200, 220);
        ground->setAutoFillBackground(true);
        ground->setPalette(QPalette(QColor(30, 70, 40)));
        page = new QWidget(&window);
        page->setGeometry(200, 0, 220, 220);
        const std::pair<QWidget*, QPoint> places[] = {{&window, {10, 20}}, {&window, {10, 120}}, {page, {20, 20}}, {page, {20, 120}}};
        for (const auto& [parent, at] : places) {
            auto* button = new CWGeneralButton(parent);
            button->setGeometry(QRect(at, QSize(136, 35)));
            button->setupButton(normal, disabled, false);
            ButtonExtensionStyle style = button->style();
            style.sprite->sheetPath = shine.toStdString();
            style.sprite->frameCount = 8;
            style.secondLayer->hoverImage = hover.toStdString();
            style.secondLayer->pressedImage = pressed.toStdString();
            button->setup(style);
            button->sprite()->setClock(clock);
            buttons.push_back(button);
        }
    }

    QPoint centreOf(int button) const
    {
        return window_test::inWindow(buttons[button], buttons[button]->rect().center());
    }

    // Runs the event loop until no button animates any more.
    void settle()
    {
        QElapsedTimer deadline;
        deadline.start();
        const auto animating = [&] {
            for (CWGeneralButton* b : buttons) {
                for (QPropertyAnimation* a : {b->scaleAnimation(), b->alphaAnimation()})
                    if (a && a->state() == QAbstractAnimation::Running)
                        return true;
            }
            return false;
        };
        while (animating() && deadline.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        window_test::settle();
    }

    // The next frame's time on the clock (after a cycle, the rest's), stepped by the shared timer;
    // the steps' drawing is through.
    void step()
    {
        std::vector<int> before;
        int due = 33;
        for (CWGeneralButton* b : buttons) {
            before.push_back(b->sprite()->currentFrame());
            if (b->sprite()->timerId() != -1)
                due = std::max(1, b->sprite()->msUntilDue());
        }
        clock->advance(due);
        QElapsedTimer deadline;
        deadline.start();
        const auto stepped = [&] {
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i]->sprite()->timerId() != -1 && buttons[i]->sprite()->currentFrame() == before[i])
                    return false;
            return true;
        };
        while (!stepped() && deadline.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        window_test::settle();
    }

    // The worst colour difference between the window on screen and a whole new paint of it.
    int differenceFromAWholePaint()
    {
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage whole = wholePaint();
        if (shown.size() != whole.size())
            return 256;
        return toolkit_test::worstDifference(shown, whole);
    }

    // A whole new paint of the window.
    QImage wholePaint() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Shows the window with the labels raised over their strips, then steps it: the window then
    // shows what a whole new paint shows.
    void showUnderLabelsAndStep(std::initializer_list<QLabel*> labels, int steps)
    {
        ASSERT_TRUE(window_test::showExposed(window));
        for (QLabel* label : labels)
            label->raise();
        window_test::settle();
        for (int i = 0; i < steps; ++i)
            step();
        ASSERT_EQ(differenceFromAWholePaint(), 0);
    }
};

// Counts the paints of the widgets it watches.
struct PaintCount : QObject
{
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// Each look of the button, and the button or what lies under it changed as a player's screen
// changes them; then steps, each matched against a whole paint.
TEST(ShineStep, EveryLookAndChangeShowsAsAWholePaintShowsIt)
{
    struct Case
    {
        const char* name;
        std::function<void(ShineWindow&)> change;
    };
    const Case cases[] = {
        {"at rest", [](ShineWindow&) {}},
        {"hovered", [](ShineWindow& w) { QTest::mouseMove(w.window.windowHandle(), w.centreOf(0)); }},
        {"pressed",
         [](ShineWindow& w) { QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, w.centreOf(2)); }},
        {"disabled", [](ShineWindow& w) { w.buttons[1]->setEnabled(false); }},
        {"moved", [](ShineWindow& w) { w.buttons[3]->move(w.buttons[3]->pos() + QPoint(7, -5)); }},
        {"ground recoloured", [](ShineWindow& w) { w.ground->setPalette(QPalette(QColor(200, 180, 20))); }},
        {"page hidden, recoloured under its buttons and shown",
         [](ShineWindow& w) {
             w.page->hide();
             w.window.setPalette(QPalette(QColor(20, 40, 200)));
             window_test::settle();
             w.page->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineWindow w;
        ASSERT_TRUE(window_test::showExposed(w.window));
        // A few steps first: the layers keep their pictures and the strips learn what lies under them.
        for (int i = 0; i < 5; ++i)
            w.step();
        c.change(w);
        w.settle();
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            w.step();
            ASSERT_EQ(w.differenceFromAWholePaint(), 0);
        }
        // A pressed button is let go of before its window goes.
        QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, w.centreOf(2));
    }
}

// Over the strip: a widget that draws itself (a label with a background, a styled container), an
// empty container, which draws nothing, and a plain text label: each step shows them as a whole
// repaint draws them.
TEST(ShineStep, AWidgetOverTheStripShowsAsItsPaintShowsIt)
{
    struct Case
    {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"label",
         [](QWidget* parent) {
             auto* label = new QLabel("over", parent);
             label->setAutoFillBackground(true);
             label->setPalette(QPalette(QColor(240, 240, 240)));
             return label;
         }},
        {"styled container",
         [](QWidget* parent) {
             auto* box = new QWidget(parent);
             box->setStyleSheet("background-color: rgba(0, 0, 0, 90);");
             return box;
         }},
        {"empty container", [](QWidget* parent) { return new QWidget(parent); }},
        // A button's text, as the hall's buttons carry it: drawn again over each step, as a whole
        // repaint draws it.
        {"text label",
         [](QWidget* parent) {
             auto* label = new QLabel(QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A ok"), parent);
             label->setAlignment(Qt::AlignCenter);
             label->setStyleSheet("color: #f0e2c0; font: 14px;");
             return label;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineWindow w;
        // Over the left half of every strip.
        QWidget* over = c.make(&w.window);
        over->setGeometry(0, 0, 80, 220);
        ASSERT_TRUE(window_test::showExposed(w.window));
        over->raise();
        window_test::settle();
        for (int i = 0; i < 5; ++i)
            w.step();
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            w.step();
            ASSERT_EQ(w.differenceFromAWholePaint(), 0);
        }
    }
}

// What lies over a strip changes between its steps (a widget moved over it, hidden, raised,
// restyled; a face given another look; another button stacked over it): the next steps show what
// a whole new paint shows.
TEST(ShineStep, WhatLiesOverAStripChangedBetweenStepsShowsAsAWholePaintShowsIt)
{
    const auto label = [](QWidget* parent, QRect at) {
        auto* label = new QLabel("over", parent);
        label->setAutoFillBackground(true);
        label->setPalette(QPalette(QColor(240, 240, 240)));
        label->setGeometry(at);
        label->show();
        return label;
    };
    struct Case
    {
        const char* name;
        // Made before the first steps; then changed once the strips have stepped.
        std::function<QWidget*(ShineWindow&)> before;
        std::function<void(ShineWindow&, QWidget*)> change;
    };
    const Case cases[] = {
        {"a label moved over a strip", [&](ShineWindow& w) { return label(&w.window, QRect(300, 190, 60, 20)); },
         [](ShineWindow&, QWidget* over) { over->move(40, 25); }},
        {"a label over a strip hidden", [&](ShineWindow& w) { return label(&w.window, QRect(40, 25, 40, 20)); },
         [](ShineWindow&, QWidget* over) { over->hide(); }},
        {"a label under a strip raised over it",
         [&](ShineWindow& w) {
             QWidget* under = label(&w.window, QRect(30, 15, 60, 30));
             under->lower();
             return under;
         },
         [](ShineWindow&, QWidget* under) { under->raise(); }},
        {"an empty box over a strip styled", [](ShineWindow& w) {
             auto* box = new QWidget(&w.window);
             box->setGeometry(30, 110, 70, 60);
             box->show();
             return box;
         },
         [](ShineWindow&, QWidget* box) { box->setStyleSheet("background-color: rgba(0, 0, 0, 90);"); }},
        {"a face given another look", [](ShineWindow&) { return nullptr; },
         [](ShineWindow& w, QWidget*) { w.buttons[2]->secondLayer()->setBorderImage(w.dir.filePath("pressed.png").toStdString()); }},
        {"a button moved over another's strip and raised", [](ShineWindow&) { return nullptr; },
         [](ShineWindow& w, QWidget*) {
             w.buttons[1]->move(w.buttons[0]->pos() + QPoint(50, 12));
             w.buttons[1]->raise();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineWindow w;
        QWidget* made = c.before(w);
        ASSERT_TRUE(window_test::showExposed(w.window));
        for (int i = 0; i < 5; ++i)
            w.step();
        w.step();
        c.change(w, made);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            w.step();
            ASSERT_EQ(w.differenceFromAWholePaint(), 0);
        }
    }
}

// A shining window's very first steps after its first paint: each strip is repainted through Qt
// where its band moved, and the window shows what a whole paint shows.
TEST(ShineStep, TheFirstStepsAfterTheFirstPaintShowAsAWholePaintShowsThem)
{
    ShineWindow w;
    ASSERT_TRUE(window_test::showExposed(w.window));
    w.settle();
    PaintCount count;
    for (CWGeneralButton* b : w.buttons)
        b->sprite()->installEventFilter(&count);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        count.paints.clear();
        w.step();
        for (CWGeneralButton* b : w.buttons)
            EXPECT_GT(count.paints[b->sprite()], 0) << "a strip that stepped was not repainted";
        ASSERT_EQ(w.differenceFromAWholePaint(), 0);
    }
}

// Once the window has been painted, a step repaints the strip and what lies over it (the face),
// not the widgets it lies in (the button, the page, the window): the strip draws what they painted
// under it from what Qt last painted there. The window still shows what a whole paint shows.
TEST(ShineStep, AStepRepaintsTheStripAndWhatLiesOverItNotWhatLiesUnder)
{
    ShineWindow w;
    ASSERT_TRUE(window_test::showExposed(w.window));
    w.settle();
    PaintCount count;
    w.window.installEventFilter(&count);
    w.page->installEventFilter(&count);
    for (CWGeneralButton* b : w.buttons) {
        b->installEventFilter(&count);
        b->sprite()->installEventFilter(&count);
        b->secondLayer()->installEventFilter(&count);
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        count.paints.clear();
        w.step();
        EXPECT_EQ(count.paints[&w.window], 0) << "the window under the strips was repainted";
        EXPECT_EQ(count.paints[w.page], 0) << "the page under two of the strips was repainted";
        for (CWGeneralButton* b : w.buttons) {
            EXPECT_GT(count.paints[b->sprite()], 0) << "a strip that stepped was not repainted";
            EXPECT_GT(count.paints[b->secondLayer()], 0) << "the face over the strip was not repainted";
            EXPECT_EQ(count.paints[b], 0) << "the button under its strip was repainted";
        }
        ASSERT_EQ(w.differenceFromAWholePaint(), 0);
    }
}

// A button deleted while its strip's step waits in an open batch: the batch draws the steps of
// the others, and the window shows what a whole paint shows (the gone strip's ground).
TEST(ShineStep, AButtonDeletedWhileItsStepWaitsLeavesTheOthersStepsDrawn)
{
    ShineWindow w;
    ASSERT_TRUE(window_test::showExposed(w.window));
    w.settle();
    for (int i = 0; i < 3; ++i)
        w.step();
    {
        CWSpriteSheet::RepaintBatch batch;
        w.clock->advance(std::max(1, w.buttons[0]->sprite()->msUntilDue()));
        for (CWGeneralButton* b : w.buttons)
            b->sprite()->step();
        delete w.buttons[1];
        w.buttons.erase(w.buttons.begin() + 1);
    }
    window_test::settle();
    EXPECT_EQ(w.differenceFromAWholePaint(), 0);
}

// What lies under a strip changes and is due to be repainted when the next step is drawn: once
// the event loop has run, the window shows the change.
TEST(ShineStep, AChangeUnderTheStripDueAtAStepShowsOnceTheLoopHasRun)
{
    ShineWindow w;
    ASSERT_TRUE(window_test::showExposed(w.window));
    for (int i = 0; i < 5; ++i)
        w.step();
    w.ground->setPalette(QPalette(QColor(200, 180, 20)));
    {
        CWSpriteSheet::RepaintBatch batch;
        w.clock->advance(33);
        for (CWGeneralButton* b : w.buttons)
            b->sprite()->step();
    }
    window_test::settle();
    EXPECT_EQ(w.differenceFromAWholePaint(), 0);
}

} // namespace

namespace {

// A text label over the whole of a button's strip, as the hall's buttons carry their text.
QLabel* textLabelOn(CWGeneralButton* button)
{
    auto* label = new QLabel(QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A"), button->parentWidget());
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: #f0e2c0; font: 14px;");
    label->setGeometry(button->geometry());
    return label;
}

// A button's text label over the left half of the first button's strip, as the hall's buttons
// carry it.
QLabel* textLabelOver(ShineWindow& w)
{
    auto* label = new QLabel(QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A ok"), &w.window);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(label->font().family(), 11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(240, 226, 192));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    label->setPalette(palette);
    label->setGeometry(0, 20, 80, 35);
    return label;
}

} // namespace

// A strip steps under a text label that has just changed (its text, font, colour, style, place of
// the text, size or state), before the window has repainted it: the step draws the label as it is
// now, never as it was. Each step's pixels (told from a mark drawn into the window's image before
// it) are checked against a whole new paint, until a step has drawn over the changed text.
TEST(ShineStep, AStepJustAfterTheTextLabelChangedDrawsTheLabelAsItIsNow)
{
    struct Case
    {
        const char* name;
        std::function<void(QLabel*)> change;
    };
    const Case cases[] = {
        {"text", [](QLabel* l) { l->setText("Cancel"); }},
        {"font", [](QLabel* l) { l->setFont(QFont(l->font().family(), 16, QFont::Bold)); }},
        {"palette",
         [](QLabel* l) {
             QPalette palette = l->palette();
             palette.setColor(QPalette::WindowText, QColor(30, 250, 60));
             l->setPalette(palette);
         }},
        {"style sheet", [](QLabel* l) { l->setStyleSheet("color: #20a0ff; font: bold 15px;"); }},
        {"alignment", [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"indent", [](QLabel* l) {
             l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
             l->setIndent(30);
         }},
        {"resized", [](QLabel* l) { l->resize(50, 35); }},
        {"disabled", [](QLabel* l) { l->setEnabled(false); }},
        {"hidden", [](QLabel* l) { l->hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineWindow w;
        QLabel* label = textLabelOver(w);
        ASSERT_TRUE(window_test::showExposed(w.window));
        label->raise();
        window_test::settle();
        for (int i = 0; i < 5; ++i)
            w.step();
        const QImage before = w.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        c.change(label);
        const QImage after = w.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GT(toolkit_test::worstDifference(before, after), 0) << "the change shows nowhere";
        auto* image = static_cast<QImage*>(w.window.backingStore()->paintDevice());
        ASSERT_EQ(image->devType(), QInternal::Image);
        const QRect strip(window_test::inWindow(w.buttons[0], QPoint()), w.buttons[0]->size());
        const QRgb mark = qRgb(255, 0, 255);
        bool changedTextDrawn = false;
        // Steps with no turn of the event loop: the label's own repaint stays due.
        for (int i = 0; i < 24 && !changedTextDrawn; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const QImage unmarked = image->copy(strip);
            QPainter(image).fillRect(strip, QColor(mark));
            {
                CWSpriteSheet::RepaintBatch batch;
                w.clock->advance(std::max(1, w.buttons[0]->sprite()->msUntilDue()));
                w.buttons[0]->sprite()->step();
            }
            // At the new frame; where the label changed is told from the grabs around the change.
            const QImage whole = w.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            int drawn = 0, worst = 0;
            for (int y = strip.top(); y <= strip.bottom(); ++y)
                for (int x = strip.left(); x <= strip.right(); ++x) {
                    const QRgb shown = image->pixel(x, y);
                    if ((shown & 0xffffff) == (mark & 0xffffff)) {
                        image->setPixel(x, y, unmarked.pixel(x - strip.left(), y - strip.top()));
                        continue;
                    }
                    ++drawn;
                    const QRgb now = whole.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(shown) - qRed(now)), std::abs(qGreen(shown) - qGreen(now)),
                                      std::abs(qBlue(shown) - qBlue(now))});
                    changedTextDrawn = changedTextDrawn || before.pixel(x, y) != after.pixel(x, y);
                }
            ASSERT_GT(drawn, 0) << "the step drew nothing";
            ASSERT_EQ(worst, 0);
        }
        EXPECT_TRUE(changedTextDrawn) << "no step drew where the label changed";
        // Then the label's own repaint.
        window_test::settle();
        EXPECT_EQ(w.differenceFromAWholePaint(), 0);
    }
}

// Two buttons of one look under labels of one text; one label's colour changes: at the next steps (no turn of the event loop between them) each
// strip shows its own label as it is now, the changed one and the one left as it was, pixel for
// pixel as a whole new paint shows them.
TEST(ShineStep, StripsOfOneLookShowTheirOwnLabelsWhenOneChanges)
{
    ShineWindow w;
    QLabel* labels[] = {textLabelOn(w.buttons[0]), textLabelOn(w.buttons[1])};
    ASSERT_NO_FATAL_FAILURE(w.showUnderLabelsAndStep({labels[0], labels[1]}, 6));
    const QImage before = w.wholePaint();
    // The same text in another colour: it covers the very same pixels as before.
    labels[1]->setStyleSheet("color: #20a0ff; font: 14px;");
    const QImage after = w.wholePaint();
    ASSERT_GT(toolkit_test::worstDifference(before, after), 0) << "the change shows nowhere";

    auto* image = static_cast<QImage*>(w.window.backingStore()->paintDevice());
    ASSERT_EQ(image->devType(), QInternal::Image);
    const QRgb mark = qRgb(255, 0, 255);
    bool changedTextDrawn = false;
    int drawnOverTheOther = 0;
    for (int step = 0; step < 24 && !changedTextDrawn; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        QRect strips[2];
        QImage unmarked[2];
        for (int i = 0; i < 2; ++i) {
            strips[i] = QRect(window_test::inWindow(w.buttons[i], QPoint()), w.buttons[i]->size());
            unmarked[i] = image->copy(strips[i]);
            QPainter(image).fillRect(strips[i], QColor(mark));
        }
        {
            CWSpriteSheet::RepaintBatch batch;
            w.clock->advance(std::max(1, w.buttons[0]->sprite()->msUntilDue()));
            for (int i = 0; i < 2; ++i)
                w.buttons[i]->sprite()->step();
        }
        const QImage whole = w.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "button " << i);
            int drawn = 0, worst = 0;
            for (int y = strips[i].top(); y <= strips[i].bottom(); ++y)
                for (int x = strips[i].left(); x <= strips[i].right(); ++x) {
                    const QRgb shown = image->pixel(x, y);
                    if ((shown & 0xffffff) == (mark & 0xffffff)) {
                        image->setPixel(x, y, unmarked[i].pixel(x - strips[i].left(), y - strips[i].top()));
                        continue;
                    }
                    ++drawn;
                    const QRgb now = whole.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(shown) - qRed(now)), std::abs(qGreen(shown) - qGreen(now)),
                                      std::abs(qBlue(shown) - qBlue(now))});
                    if (i == 1)
                        changedTextDrawn = changedTextDrawn || before.pixel(x, y) != after.pixel(x, y);
                    else
                        ++drawnOverTheOther;
                }
            ASSERT_GT(drawn, 0) << "the step drew nothing";
            ASSERT_EQ(worst, 0);
        }
    }
    EXPECT_TRUE(changedTextDrawn) << "no step drew where the label changed";
    EXPECT_GT(drawnOverTheOther, 0);
    window_test::settle();
    EXPECT_EQ(w.differenceFromAWholePaint(), 0);
}

// The first two buttons share one look (ground, face, strip and text) for a whole cycle of steps.
// Then one of them or its text changes: every step after shows, for both, what a whole new paint
// shows.
TEST(ShineStep, AChangeToWhatTheKeptFramesAreMadeOfShowsAtTheNextSteps)
{
    struct Case
    {
        const char* name;
        std::function<void(ShineWindow&, QLabel*)> change;
    };
    const Case cases[] = {
        {"label text", [](ShineWindow&, QLabel* l) { l->setText("OK"); }},
        {"label style", [](ShineWindow&, QLabel* l) { l->setStyleSheet("color: #20a0ff; font: 14px;"); }},
        {"button disabled", [](ShineWindow& w, QLabel*) { w.buttons[0]->setEnabled(false); }},
        {"strip resized", [](ShineWindow& w, QLabel*) { w.buttons[0]->sprite()->resize(100, 30); }},
        {"face given another look",
         [](ShineWindow& w, QLabel*) {
             w.buttons[0]->secondLayer()->setBorderImage(w.dir.filePath("pressed.png").toStdString());
         }},
        {"strip of other frames",
         [](ShineWindow& w, QLabel*) {
             QImage strip(136, 35 * 8, QImage::Format_ARGB32);
             strip.fill(Qt::transparent);
             QPainter painter(&strip);
             for (int frame = 0; frame < 8; ++frame)
                 painter.fillRect(12 * frame + 2, 35 * frame, 30, 35, QColor(40, 250, 250, 160));
             painter.end();
             const QString path = w.dir.filePath("other-shine.png");
             strip.save(path);
             w.buttons[0]->sprite()->loadSheet(path.toStdString());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineWindow w;
        QLabel* labels[] = {textLabelOn(w.buttons[0]), textLabelOn(w.buttons[1])};
        // More than a whole cycle of the 8 frames: each is kept by now.
        ASSERT_NO_FATAL_FAILURE(w.showUnderLabelsAndStep({labels[0], labels[1]}, 10));
        const QImage before = w.wholePaint();
        c.change(w, labels[0]);
        window_test::settle();
        const QImage after = w.wholePaint();
        ASSERT_GT(toolkit_test::worstDifference(before, after), 0) << "the change shows nowhere";
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            w.step();
            ASSERT_EQ(w.differenceFromAWholePaint(), 0);
        }
    }
}

// A text label with a hover colour over a shining strip: once the pointer is on it (a mouse move
// to the window, as a player's), each step draws it in its hover colour, as a whole paint does.
TEST(ShineStep, AHoveredLabelOverAStripIsDrawnInItsHoverColour)
{
    ShineWindow w;
    QLabel* label = textLabelOn(w.buttons[0]);
    label->setStyleSheet("QLabel { color: #f0e2c0; font: bold 16px; } QLabel:hover { color: #20ff40; }");
    ASSERT_NO_FATAL_FAILURE(w.showUnderLabelsAndStep({label}, 4));
    const QRect text(window_test::inWindow(label, QPoint()), label->size());
    const auto hoverPixels = [&] {
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w.window.winId()).toImage().copy(text);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) == qRgb(0x20, 0xff, 0x40);
        return count;
    };
    ASSERT_EQ(hoverPixels(), 0) << "the hover colour shows before the pointer is there";
    // The pointer moved there through the platform's cursor, as a player's hand moves it: the
    // window gets the move.
    QCursor::setPos(w.window.mapToGlobal(text.center()));
    window_test::settle();
    ASSERT_TRUE(label->underMouse()) << "the pointer did not reach the label";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        w.step();
        ASSERT_EQ(w.differenceFromAWholePaint(), 0);
        EXPECT_GT(hoverPixels(), 0) << "the label is not drawn in its hover colour";
    }
}

// Many looks (each strip over a ground of its own colour): every step shows what a whole new
// paint shows.
TEST(ShineStep, StripsOfManyLooksShowAsAWholePaintShowsThem)
{
    ScopedRecordingSound sound;
    QTemporaryDir dir;
    const QString shine = toolkit_test::savedShineStrip(dir);
    const QString face = savedImage(dir, "normal.png", QColor(40, 90, 160, 120));
    auto clock = std::make_shared<SteppingClock>();
    QWidget window;
    window.resize(4 * 150, 6 * 40);
    std::vector<CWGeneralButton*> buttons;
    for (int i = 0; i < 24; ++i) {
        auto* ground = new QWidget(&window);
        ground->setGeometry((i % 4) * 150, (i / 4) * 40, 150, 40);
        ground->setAutoFillBackground(true);
        ground->setPalette(QPalette(QColor(10 * i, 200 - 8 * i, 60)));
        buttons.push_back(toolkit_test::shiningButton(ground, QRect(7, 2, 136, 35), face, shine, clock));
    }
    ASSERT_TRUE(window_test::showExposed(window));
    window_test::settle();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        {
            CWSpriteSheet::RepaintBatch batch;
            clock->advance(std::max(1, buttons[0]->sprite()->msUntilDue()));
            for (CWGeneralButton* b : buttons)
                b->sprite()->step();
        }
        window_test::settle();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        ASSERT_EQ(toolkit_test::worstDifference(shown, whole), 0);
    }
}

// On an X server a step's pixels reach the screen through the server's shared image, its paint
// begun without waiting for the server to read the last ones: the pixel tests above, run again
// by this program on a display of its own, each step matched against a whole new paint.
TEST(ShineStep, OnAnXServerEveryStepShowsAsAWholePaintShowsIt)
{
    if (qEnvironmentVariableIsSet("SHINE_STEP_ON_X"))
        GTEST_SKIP() << "this is the run on the X server";
    XvfbSession xvfb(800, 600);
    if (!xvfb.up())
        GTEST_SKIP() << xvfb.why();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string errors = dir.filePath("run.stderr").toStdString();
    const QString report = dir.filePath("run.xml");
    const pid_t run = spawnProgram({QCoreApplication::applicationFilePath().toStdString(),
                                    "--gtest_output=xml:" + report.toStdString(),
                                    "--gtest_filter=ShineStep.EveryLookAndChangeShowsAsAWholePaintShowsIt:"
                                    "ShineStep.StripsOfManyLooksShowAsAWholePaintShowsThem:"
                                    "ShineStep.AChangeToWhatTheKeptFramesAreMadeOfShowsAtTheNextSteps"},
                                   "", {xvfb.displayEnv(), "QT_QPA_PLATFORM=xcb", "SHINE_STEP_ON_X=1"}, errors);
    ASSERT_GT(run, 0);
    int status = 0;
    QElapsedTimer deadline;
    deadline.start();
    while (waitpid(run, &status, WNOHANG) != run) {
        if (deadline.elapsed() > 150000) {
            endProgram(run, &status, std::chrono::seconds(5));
            FAIL() << "the run on the X server did not end";
        }
        QTest::qWait(20);
    }
    QFile log(QString::fromStdString(errors));
    log.open(QIODevice::ReadOnly);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.readAll().right(4096).toStdString();
    // All three ran there (a filter that matches nothing passes too).
    QFile xml(report);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray results = xml.readAll();
    EXPECT_EQ(results.count("result=\"completed\""), 3) << results.toStdString();
    EXPECT_EQ(results.count("<failure"), 0) << results.toStdString();
}
