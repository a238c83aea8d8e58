#include "lobby/View/WindowTestSupport.h"

#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWAnimatedListItem.h"
#include "UI/Toolkit/CWButtonExtension.h"

#include "ToolkitLogCapture.h"
#include "ToolkitTestUtil.h"
#include "support/RecordingSoundManager.h"

#include "ToolkitTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

int g_destroyed = 0;

struct CountingRecord : AnimatedListRecord
{
    explicit CountingRecord(int32_t key) : AnimatedListRecord(key) {}
    ~CountingRecord() override { ++g_destroyed; }
    std::string payload = "behind the key and the flag";
};

class TestItem : public CWAnimatedListItem
{
public:
    explicit TestItem(QWidget* parent) : CWAnimatedListItem(parent) { resize(100, 60); }
    void setData(AnimatedListRecord* record) override
    {
        shown = record;
        ++dataCalls;
    }
    AnimatedListRecord* shown = nullptr;
    int dataCalls = 0;
};

// 11 columns of 100 + 10 in a 1210 wide window, one row.
AnimatedListLayout elevenPerPage(bool paged = true)
{
    AnimatedListLayout layout;
    layout.itemWidth = 100;
    layout.itemHeight = 60;
    layout.viewWidth = 1210;
    layout.viewHeight = 80;
    layout.viewX = 20;
    layout.viewY = 10;
    layout.spacing = 10;
    layout.rowSpacing = 0;
    layout.previousX = 0;
    layout.nextX = 1240;
    layout.paged = paged;
    layout.widthMode = 1;
    return layout;
}

std::vector<AnimatedListRecord*> records(int count, int firstKey = 100)
{
    std::vector<AnimatedListRecord*> out;
    for (int i = 0; i < count; ++i)
        out.push_back(new CountingRecord(firstKey + i));
    return out;
}

struct ListFixture : ::testing::Test
{
    void SetUp() override
    {
        g_destroyed = 0;
        host.resize(1300, 120);
        list = new CWAnimatedList(&host, true);
        list->configure<TestItem>(elevenPerPage());
        host.show();
    }
    TestItem* item(int position) { return static_cast<TestItem*>(list->itemAt(position)); }
    // Bound positions with the model indexes they show.
    std::vector<int> shownIndexes()
    {
        std::vector<int> out;
        for (int p = 0; p < list->ringSize(); ++p)
            if (item(p)->isBound())
                out.push_back(item(p)->index());
        return out;
    }
    int ticksUntilRest(int limit = 100)
    {
        int ticks = 0;
        while (list->isAnimating() && ticks < limit) {
            list->onTick();
            ++ticks;
        }
        return ticks;
    }

    ScopedRecordingSound sound;
    QWidget host;
    CWAnimatedList* list = nullptr;
};

std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

TEST_F(ListFixture, PagesOfElevenTurnInElevenFramesWithOnlyTheRing)
{
    list->setItems(records(22));
    EXPECT_EQ(list->pageCount(), 2);
    EXPECT_EQ(list->ringSize(), 12);
    EXPECT_EQ(shownIndexes(), range(0, 11));
    EXPECT_FALSE(list->previousButton()->isVisibleTo(list));
    EXPECT_TRUE(list->nextButton()->isVisibleTo(list));

    const std::set<QObject*> ring(list->contentWidget()->children().begin(), list->contentWidget()->children().end());
    QSignalSpy pages(list, &CWAnimatedList::pageIndexChanged);
    list->setPageIndex(5);
    EXPECT_EQ(list->pageIndex(), 1);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(list->isAnimating());

    // 110 pixels per item at 110 pixels a frame: one item passes per frame.
    for (int frame = 1; frame <= 10; ++frame) {
        list->onTick();
        EXPECT_EQ(list->offset(), frame);
        EXPECT_TRUE(list->isAnimating()) << frame;
    }
    list->onTick();
    EXPECT_FALSE(list->isAnimating());
    EXPECT_EQ(list->offset(), 11);
    EXPECT_EQ(list->contentWidget()->x(), 0);
    EXPECT_EQ(shownIndexes(), range(11, 22));
    const std::set<QObject*> after(list->contentWidget()->children().begin(), list->contentWidget()->children().end());
    EXPECT_EQ(after, ring);
    EXPECT_TRUE(list->previousButton()->isVisibleTo(list));
    EXPECT_FALSE(list->nextButton()->isVisibleTo(list));

    // Back again through the previous button.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    window_test::clickWidget(list->previousButton());
    EXPECT_EQ(ticksUntilRest(), 11);
    EXPECT_EQ(list->offset(), 0);
    EXPECT_EQ(shownIndexes(), range(0, 11));
    EXPECT_EQ(pages.count(), 2);
}

TEST_F(ListFixture, BoundItemsSitCentredInOneRow)
{
    list->setItems(records(3));
    // Three items of 100 with gaps of 10 centred in 1210: the first starts at (1210 - 320) / 2.
    EXPECT_EQ(item(0)->geometry(), QRect(445, 10, 100, 60));
    EXPECT_EQ(item(1)->geometry(), QRect(555, 10, 100, 60));
    EXPECT_EQ(item(2)->geometry(), QRect(665, 10, 100, 60));
    EXPECT_FALSE(item(3)->isVisibleTo(list));

    // The selected item grows to 1.28 and pushes its neighbours apart.
    list->setSelectedIndex(1);
    item(1)->scaleAnimation()->setCurrentTime(item(1)->scaleAnimation()->duration());
    list->onTick();
    EXPECT_EQ(item(1)->size(), QSize(128, 77));
    EXPECT_EQ(item(0)->x(), 431); // (1210 - 348) / 2
    EXPECT_EQ(item(1)->geometry(), QRect(541, 1, 128, 77));
    EXPECT_EQ(item(2)->x(), 679);
}

TEST_F(ListFixture, AnEmptyModelIsSilentAndShowsNoButtons)
{
    QSignalSpy pages(list, &CWAnimatedList::pageIndexChanged);
    QSignalSpy selection(list, &CWAnimatedList::selectedItemChangeSignal);
    list->setItems({});
    for (int page : {5, 1, -3, 0})
        list->setPageIndex(page);
    list->turnPage(1);
    list->ensureDataVisible(7);
    list->onTick();
    EXPECT_EQ(list->pageCount(), 0);
    EXPECT_EQ(list->pageIndex(), 0);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_FALSE(list->previousButton()->isVisibleTo(list));
    EXPECT_FALSE(list->nextButton()->isVisibleTo(list));
    EXPECT_TRUE(shownIndexes().empty());
}

TEST_F(ListFixture, SelectionSignalsOnlyChanges)
{
    auto model = records(5);
    model[3]->key = 101; // the same key as index 1: the first index wins
    list->setItems(model);
    EXPECT_EQ(list->indexOfKey(101), 1);
    QSignalSpy selection(list, &CWAnimatedList::selectedItemChangeSignal);

    list->setSelectedIndex(2);
    list->setSelectedIndex(2);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(item(2)->isSelected());
    EXPECT_EQ(item(2)->targetScale(), 1.28);
    EXPECT_EQ(list->selectedData(), model[2]);

    list->selectData(104);
    EXPECT_FALSE(item(2)->isSelected());
    EXPECT_TRUE(item(4)->isSelected());
    list->selectData(999); // not in the list: the selection clears
    list->selectData(999);
    ASSERT_EQ(selection.count(), 3);
    EXPECT_EQ(selection.at(1).at(0).toInt(), 4);
    EXPECT_EQ(selection.at(2).at(0).toInt(), -1);
    EXPECT_FALSE(item(4)->isSelected());
    EXPECT_EQ(list->selectedData(), nullptr);

    // setItems returns to rest without a signal.
    list->setSelectedIndex(1);
    const int before = selection.count();
    list->setItems(records(2, 500));
    EXPECT_EQ(selection.count(), before);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListFixture, EnsureDataVisibleTurnsOnlyForRecordsOffThePage)
{
    list->setItems(records(30));
    QSignalSpy pages(list, &CWAnimatedList::pageIndexChanged);
    list->ensureDataVisible(110); // index 10, the last of the page
    EXPECT_EQ(pages.count(), 0);
    list->ensureDataVisible(111); // index 11, one past the page
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 1);
    ticksUntilRest();
    EXPECT_EQ(list->offset(), 11);
    // A key that is not in the list goes back to page 0.
    list->ensureDataVisible(4242);
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.at(1).at(0).toInt(), 0);
}

TEST_F(ListFixture, ClicksReachTheListAndALockedItemStaysInert)
{
    list->setItems(records(4));
    QSignalSpy clicks(list, &CWAnimatedList::clickItemSignal);
    QSignalSpy doubles(list, &CWAnimatedList::doubleClickItemSignal);
    QObject::connect(item(1), &CWAnimatedListItem::doubleClickedSignal, list, &CWAnimatedList::onDoubleClickItem);
    QObject::connect(item(2), &CWAnimatedListItem::doubleClickedSignal, list, &CWAnimatedList::onDoubleClickItem);

    sendMouse(item(1), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    sendMouse(item(1), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    sendMouse(item(1), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(500, 5)); // released outside
    sendMouse(item(1), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
    sendMouse(item(1), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    sendPlain(item(1), QEvent::Enter);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(sound.keys(), std::vector<std::string>{"button_over"});

    // A locked item: no click, no double click, no sound, no magnification, scale 1.0.
    item(2)->setSelected(false, true);
    item(2)->setLocked(true);
    EXPECT_FALSE(item(2)->isEnabled());
    EXPECT_EQ(item(2)->cursor().shape(), Qt::ArrowCursor);
    sendMouse(item(2), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    sendMouse(item(2), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    sendPlain(item(2), QEvent::Enter); // enter events still reach a disabled widget
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(sound.keys().size(), 1u);

    sendPlain(list, QEvent::Enter);
    QCursor::setPos(item(2)->mapToGlobal(item(2)->rect().center()));
    list->onTick();
    EXPECT_EQ(item(2)->scale(), 1.0);
    EXPECT_EQ(item(2)->targetScale(), 1.0);
    EXPECT_GT(item(1)->targetScale(), 1.0); // its neighbour follows the pointer

    item(2)->setLocked(false);
    EXPECT_TRUE(item(2)->isEnabled());
    EXPECT_EQ(item(2)->cursor().shape(), Qt::PointingHandCursor);
}

// An item with a picture over all of it, as the cards have.
class PictureItem : public TestItem
{
public:
    explicit PictureItem(QWidget* parent) : TestItem(parent) { (new QWidget(this))->resize(100, 60); }
};

// A page deleted while the pointer rests on one of its list's items: deleting what lies under the
// pointer sends the list a leave event, which must not walk items already deleted.
TEST(AnimatedListTeardown, DeletingAPageUnderThePointerTouchesNoDeletedItem)
{
    ScopedRecordingSound sound;
    QWidget host;
    host.resize(1300, 120);
    auto* page = new QWidget(&host);
    page->resize(1300, 120);
    auto* list = new CWAnimatedList(page, true);
    list->configure<PictureItem>(elevenPerPage());
    list->setItems(records(4));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QWidget* item = list->itemAt(1);
    // The pointer moved there through the platform's cursor, as a player's hand moves it.
    QCursor::setPos(item->mapToGlobal(item->rect().center()));
    QApplication::processEvents();
    ASSERT_TRUE(item->underMouse());
    g_destroyed = 0;
    delete page;
    EXPECT_EQ(g_destroyed, 4);
}

TEST_F(ListFixture, MagnificationFollowsTheDistanceAndLetsTheEndsRest)
{
    list->setItems(records(11));
    sendPlain(list, QEvent::Enter);
    const int y = item(5)->mapToGlobal(QPoint(0, 30)).y();
    auto centreX = [&](int p) { return list->contentWidget()->mapToGlobal(QPoint(int(item(p)->centerX()), 0)).x(); };

    struct Case
    {
        int position;
        int dx;
        std::vector<std::pair<int, double>> factors; // position -> expected target
    };
    const std::vector<Case> cases = {
        {5, 0, {{5, 1.3}, {4, 1.0}, {6, 1.0}}},
        {5, 55, {{5, 1.15}, {6, 1.15}, {4, 1.0}}},
        {5, -22, {{5, 1.24}, {4, 1.0 + (1 - 88.0 / 110) * 0.3}}},
        // Beyond half an item past either end, the end item rests.
        {0, -51, {{0, 1.0}}},
        {0, -49, {{0, 1.0 + (1 - 49.0 / 110) * 0.3}}},
        {10, 51, {{10, 1.0}}},
        {10, 49, {{10, 1.0 + (1 - 49.0 / 110) * 0.3}}},
    };
    for (const Case& c : cases) {
        // Positions are taken at rest: every item back to 1.0 first.
        for (int p = 0; p < 11; ++p)
            item(p)->setScale(1.0);
        list->onTick();
        QCursor::setPos(centreX(c.position) + c.dx, y);
        list->onTick();
        for (const auto& f : c.factors)
            EXPECT_NEAR(item(f.first)->targetScale(), f.second, 1e-6)
                << "cursor at position " << c.position << " + " << c.dx << ", item " << f.first;
    }

    // A pointer outside the items' height leaves everything at 1.0; an unmoved pointer does no work.
    QCursor::setPos(centreX(5), item(5)->mapToGlobal(QPoint(0, -5)).y());
    list->onTick();
    EXPECT_EQ(item(5)->targetScale(), 1.0);
    item(5)->animateScaleTo(1.2);
    list->onTick();
    EXPECT_EQ(item(5)->targetScale(), 1.2);

    // A selected item keeps 1.28 under the pointer.
    list->setSelectedIndex(5);
    QCursor::setPos(centreX(5) - 10, y);
    list->onTick();
    EXPECT_EQ(item(5)->targetScale(), 1.28);
    EXPECT_GT(item(4)->targetScale(), 1.0);

    // Leaving runs one last pass, then nothing follows the pointer.
    QCursor::setPos(centreX(4), item(5)->mapToGlobal(QPoint(0, 500)).y());
    sendPlain(list, QEvent::Leave);
    EXPECT_EQ(item(4)->targetScale(), 1.0);
    QCursor::setPos(centreX(4), y);
    list->onTick();
    EXPECT_EQ(item(4)->targetScale(), 1.0);
}

TEST(AnimatedListItem, ScalesAtOnePointEightPerSecond)
{
    QWidget host;
    TestItem item(&host);
    item.initBaseSize();
    item.setCenter(200, 100);
    item.animateScaleTo(1.28);
    QPropertyAnimation* animation = item.scaleAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 155);
    animation->setCurrentTime(155);
    EXPECT_EQ(item.scale(), 1.28);
    EXPECT_EQ(item.geometry(), QRect(136, 61, 128, 77)); // centre kept at (200, 100), truncated

    // A step under 0.04 is applied at once.
    item.animateScaleTo(1.25);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(item.scale(), 1.25);
    EXPECT_EQ(item.size(), QSize(125, 75));
    item.animateScaleTo(1.25);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
}

TEST_F(ListFixture, ContinuousModeMovesOneItemPerClickAndRetargetsMidScroll)
{
    auto* continuous = new CWAnimatedList(&host, false);
    continuous->configure<TestItem>(elevenPerPage(false));
    std::vector<AnimatedListRecord*> model = records(15);
    continuous->setItems(model);
    continuous->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(continuous->nextButton()->isVisible());
    // This layout's plain arrow reaches past the list's edge: the player clicks the part shown.
    const QRect part = continuous->nextButton()->visibleRegion().boundingRect();
    ASSERT_FALSE(part.isEmpty());
    window_test::clickWidget(continuous->nextButton(), part.center());
    int ticks = 0;
    while (continuous->isAnimating() && ticks < 50) {
        continuous->onTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11); // 110 pixels at 10 a frame
    EXPECT_EQ(continuous->offset(), 1);

    // A second scroll during the first changes where it stops.
    continuous->scrollByAtSpeed(1);
    continuous->onTick();
    continuous->scrollBy(2);
    ticks = 0;
    while (continuous->isAnimating() && ticks < 100) {
        continuous->onTick();
        ++ticks;
    }
    EXPECT_EQ(continuous->offset(), 3);
    EXPECT_EQ(continuous->contentWidget()->x(), 0);
    std::vector<int> shown;
    for (int p = 0; p < continuous->ringSize(); ++p)
        if (continuous->itemAt(p)->isBound())
            shown.push_back(continuous->itemAt(p)->index());
    EXPECT_EQ(shown, range(3, 14));
    delete continuous;
    EXPECT_EQ(g_destroyed, 0); // not the owner
    for (AnimatedListRecord* r : model)
        delete r;
}

TEST_F(ListFixture, UpdateDataWritesTheFlagAndRebindsTheShownItem)
{
    auto model = records(3);
    list->setItems(model);
    const int before = item(1)->dataCalls;
    list->updateData(101, true);
    EXPECT_TRUE(model[1]->flag);
    EXPECT_EQ(item(1)->dataCalls, before + 1);
    EXPECT_EQ(item(1)->shown, model[1]);
    list->updateData(777, true); // not in the list: nothing
    EXPECT_FALSE(model[0]->flag);
}

TEST(AnimatedListOwnership, AnOwningListDeletesThroughTheRecordsDestructor)
{
    g_destroyed = 0;
    {
        QWidget host;
        auto* list = new CWAnimatedList(&host, true);
        list->configure<TestItem>(elevenPerPage());
        list->setItems(records(5));
        EXPECT_EQ(g_destroyed, 0);
        list->setItems(records(3, 900));
        EXPECT_EQ(g_destroyed, 5);
        delete list;
        EXPECT_EQ(g_destroyed, 8);
    }
    g_destroyed = 0;
    std::vector<AnimatedListRecord*> kept = records(4);
    {
        QWidget host;
        CWAnimatedList list(&host, false);
        list.configure<TestItem>(elevenPerPage());
        list.setItems(kept);
        list.setItems({});
    }
    EXPECT_EQ(g_destroyed, 0);
    for (AnimatedListRecord* r : kept)
        delete r;
}

TEST(AnimatedListLayoutCheck, ALayoutWithoutColumnsOrRowsLeavesTheListEmptyAndInert)
{
    struct Case
    {
        const char* what;
        int itemWidth, spacing, viewWidth, itemHeight, rowSpacing, viewHeight;
    };
    const Case cases[] = {
        {"zero item width and spacing", 0, 0, 1210, 60, 0, 80},
        {"spacing cancelling the width", 50, -50, 1210, 60, 0, 80},
        {"negative column step", 10, -20, 1210, 60, 0, 80},
        {"view narrower than an item", 100, 10, 90, 60, 0, 80},
        {"view lower than an item", 100, 10, 1210, 60, 0, 50},
        {"zero row step", 100, 10, 1210, 0, 0, 80},
        {"negative view width", 100, 10, -500, 60, 0, 80},
    };
    for (const Case& c : cases) {
        g_destroyed = 0;
        toolkit_test::ScopedLogCapture log("CWAnimatedList");
        QWidget host;
        auto* list = new CWAnimatedList(&host, true);
        AnimatedListLayout layout = elevenPerPage();
        layout.itemWidth = c.itemWidth;
        layout.spacing = c.spacing;
        layout.viewWidth = c.viewWidth;
        layout.itemHeight = c.itemHeight;
        layout.rowSpacing = c.rowSpacing;
        layout.viewHeight = c.viewHeight;
        list->configure<TestItem>(layout);
        EXPECT_EQ(log.errors(), 1) << c.what;
        EXPECT_TRUE(list->isInert()) << c.what;

        QSignalSpy pages(list, &CWAnimatedList::pageIndexChanged);
        list->setItems(records(22));
        EXPECT_EQ(g_destroyed, 22) << c.what; // handed over, not kept
        list->setPageIndex(1);
        list->turnPage(1);
        list->scrollBy(3);
        list->ensureDataVisible(105);
        host.show();
        list->onTick();
        EXPECT_EQ(list->pageCount(), 0) << c.what;
        EXPECT_EQ(list->pageOfIndex(7), 0) << c.what;
        EXPECT_EQ(list->itemAt(0), nullptr) << c.what;
        EXPECT_EQ(list->itemDataAt(0), nullptr) << c.what;
        EXPECT_EQ(pages.count(), 0) << c.what;
        EXPECT_FALSE(list->nextButton()->isVisibleTo(list)) << c.what;
        delete list;
    }
}

} // namespace

namespace {

TEST(AnimatedListLayoutCheck, AFactoryWithoutItemsLeavesTheListInert)
{
    toolkit_test::ScopedLogCapture log("CWAnimatedList");
    QWidget host;
    CWAnimatedList list(&host, false);
    list.configure(elevenPerPage(), [](QWidget*) -> CWAnimatedListItem* { return nullptr; });
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(list.isInert());
    std::vector<AnimatedListRecord*> kept = records(3);
    list.setItems(kept);
    list.setPageIndex(1);
    EXPECT_EQ(list.itemDataAt(0), nullptr);
    EXPECT_EQ(list.pageCount(), 0);
    for (AnimatedListRecord* r : kept)
        delete r;
}

} // namespace

namespace {

// Counts the timer events one object receives.
class TickCounter : public QObject
{
public:
    explicit TickCounter(QObject* timer) { timer->installEventFilter(this); }
    int ticks = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        ticks += event->type() == QEvent::Timer;
        return false;
    }
};

// The frame timer runs only while a shown list moves something: a hidden list or one at rest
// never wakes the program, and a scroll or the pointer brings the ticks back.
TEST(AnimatedListWakeUps, OnlyAShownListThatMovesSomethingTicks)
{
    using toolkittest::waitFor;
    ScopedRecordingSound sound;
    QWidget host;
    host.resize(1300, 120);
    auto* list = new CWAnimatedList(&host, true);
    list->configure<TestItem>(elevenPerPage());
    list->setItems(records(22));
    TickCounter counter(list->frameTimer());

    // Not shown yet: the page turn waits without a tick.
    list->setPageIndex(1);
    EXPECT_TRUE(list->isAnimating());
    QTest::qWait(200); // nothing may come during this time
    EXPECT_EQ(counter.ticks, 0);
    EXPECT_FALSE(list->frameTimer()->isActive());
    EXPECT_EQ(list->offset(), 0);

    // Shown: the scroll runs on its own ticks to its end, then the timer stops.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(waitFor([&] { return !list->isAnimating(); }));
    EXPECT_EQ(list->offset(), 11);
    EXPECT_EQ(list->contentWidget()->x(), 0);
    ASSERT_TRUE(waitFor([&] { return !list->frameTimer()->isActive(); })) << "a list at rest keeps ticking";
    const int atRest = counter.ticks;
    EXPECT_GE(atRest, 11) << "one item passes per tick";
    QTest::qWait(200);
    EXPECT_EQ(counter.ticks, atRest) << "a list at rest still wakes the program";

    // The pointer moves onto an item: the ticks follow it, the item grows, and the list rests again.
    auto* under = static_cast<TestItem*>(list->itemAt(5));
    const QPoint at = under->mapTo(&host, under->rect().center());
    QCursor::setPos(host.mapToGlobal(at));
    QTest::mouseMove(host.windowHandle(), at);
    ASSERT_TRUE(waitFor([&] { return under->targetScale() > 1.25; })) << "the pointer's item is not magnified";
    ASSERT_TRUE(waitFor([&] { return !list->frameTimer()->isActive(); }));
    EXPECT_DOUBLE_EQ(under->scale(), under->targetScale());
    // The last pass laid the row out at the final sizes.
    EXPECT_LT(list->itemAt(4)->geometry().right(), under->x());
    EXPECT_LT(under->geometry().right(), list->itemAt(6)->x());

    // Hidden mid-scroll: the ticks stop at once; shown again, the scroll goes on to its end.
    list->setPageIndex(0);
    EXPECT_TRUE(list->frameTimer()->isActive());
    host.hide();
    EXPECT_FALSE(list->frameTimer()->isActive());
    const int hiddenFrom = counter.ticks;
    QTest::qWait(200);
    EXPECT_EQ(counter.ticks, hiddenFrom) << "a hidden list wakes the program";
    host.show();
    ASSERT_TRUE(waitFor([&] { return !list->isAnimating(); }));
    EXPECT_EQ(list->offset(), 0);
}

} // namespace
