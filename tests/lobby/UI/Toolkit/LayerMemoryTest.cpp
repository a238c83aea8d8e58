// What an extension layer holds once its fade has ended. Qt keeps a picture of the last frame an
// opacity effect drew; for a layer the size of the window that is megabytes, kept for as long as
// the layer stays whole. Its own program, because it counts every allocation of the process.
#include "UI/Toolkit/CWWidgetExtension.h"

#include "support/HeapPeak.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QSize kWindow(1280, 730);

struct Screen
{
    Screen()
    {
        window.resize(kWindow);
        page = new QWidget(&window);
        page->setGeometry(QRect(QPoint(0, 0), kWindow));
        layer = new CWWidgetExtension(page);
        layer->setGeometry(QRect(QPoint(0, 0), kWindow));
        layer->setStyleSheet("background-color: rgb(40, 90, 160);");
        window.show();
    }
    QImage picture() { return window.grab().toImage(); }

    QWidget window;
    QWidget* page;
    CWWidgetExtension* layer;
};

// A fade-in whose page is left halfway, as the hero-pick page's background when the pick ends at
// once: the first steps are painted, the last ones come while the page is hidden (Qt's own
// clearing of the picture comes with a paint request, which a hidden page does not make).
void fadeInLeftHalfway(Screen& screen)
{
    for (double alpha : {0.25, 0.5}) {
        screen.layer->setAlpha(alpha);
        screen.layer->repaint();
    }
    screen.page->hide();
    for (double alpha : {0.75, 1.0})
        screen.layer->setAlpha(alpha);
}

TEST(LayerMemory, AWholeLayerKeepsNoPictureOfItsFade)
{
    Screen screen;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen.window));
    const std::ptrdiff_t frame = std::ptrdiff_t(kWindow.width()) * kWindow.height() * 4;

    heappeak::start();
    fadeInLeftHalfway(screen);
    QCoreApplication::processEvents();
    const std::ptrdiff_t held = heappeak::live().load();
    const std::size_t peak = heappeak::stop();

    // The fade did draw through pictures of the layer; none of them outlives it.
    EXPECT_GE(peak, std::size_t(frame));
    EXPECT_LT(held, frame / 4) << "bytes still held after the fade";
}

TEST(LayerMemory, AFadedInLayerShownAgainLooksAsOneNeverFaded)
{
    Screen faded;
    Screen plain;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&faded.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.window));
    fadeInLeftHalfway(faded);
    faded.page->show();
    EXPECT_EQ(faded.picture(), plain.picture());

    // Faded again it draws through its effect as before.
    faded.layer->setAlpha(0.5);
    ASSERT_NE(faded.layer->opacityEffect(), nullptr);
    EXPECT_TRUE(faded.layer->opacityEffect()->isEnabled());
    EXPECT_NE(faded.picture(), plain.picture());
}

} // namespace
