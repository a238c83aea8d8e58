// The bonus-card label: its picture by kind, the shared tip under it while hovered and the
// tip's count-down refresh.
#include "support/ResourcePacks.h"

#include "UI/Toolkit/Labels/CWWidgetMultipleLabel.h"
#include "UI/Toolkit/CWWidgetMultipleBuffTooltip.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The tip is one shared widget that outlives each test, so a position or visible state left by one
// test would reach the next. SetUp and TearDown therefore hide it, and SetUp parks it at (1, 1),
// which the tests read as "not moved".
class MultipleLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerResourcePacks());
        host.resize(300, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        tip()->hide();
        tip()->move(1, 1);
    }
    void TearDown() override { tip()->hide(); }

    static CWWidgetMultipleBuffTooltip* tip() { return CWWidgetMultipleBuffTooltip::instance(); }

    CWWidgetMultipleLabel* make(const UpgradeEntry* card, QPoint at = QPoint(40, 30))
    {
        // The host owns the label and deletes it with itself, unless a test deletes it earlier.
        auto* label = new CWWidgetMultipleLabel(&host);
        label->move(at);
        label->setCardType(card);
        label->show();
        return label;
    }

    // The pointer's arrival and departure as the label gets them.
    void hover(QWidget* w)
    {
        QEvent enter(QEvent::Enter);
        // sendEvent delivers synchronously, so the label has handled the hover when this returns.
        QApplication::sendEvent(w, &enter);
        hovered_ = w;
    }
    void leave()
    {
        // Without a preceding hover this does nothing, so cases that never hovered can call it
        // too.
        if (!hovered_)
            return;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(hovered_, &leave);
        hovered_ = nullptr;
    }

    QWidget* hovered_ = nullptr;

    QWidget host;
};

TEST_F(MultipleLabelTest, NullCardGivesKindZeroAndNoPicture)
{
    UpgradeEntry card;
    card.kind = 2;
    CWWidgetMultipleLabel* label = make(&card);
    ASSERT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    label->setCardType(nullptr);
    EXPECT_EQ(label->kind(), 0);
    EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());
    // The label keeps its 21 by 21 size although the picture is gone.
    EXPECT_EQ(label->geometry(), QRect(40, 30, 21, 21));
}

TEST_F(MultipleLabelTest, TipSitsThreePixelsBelowTheLastRowOnlyForKindsOneToFive)
{
    for (int kind : {1, 2, 3, 4, 5, 0, 6, 7}) {
        UpgradeEntry card;
        card.kind = kind;
        card.endTime = "1700000000";
        CWWidgetMultipleLabel* label = make(&card);
        // Parks the tip again because the previous kind may have moved it.
        tip()->move(1, 1);
        hover(label);
        ASSERT_TRUE(label->hovered()) << kind;
        const QPoint g = label->mapToGlobal(QPoint(0, 0));
        // height() - 1 is the last row inside the label: with the top at y 100 and a height of 21,
        // that row is 120 and the tip starts at 123.
        if (kind >= 1 && kind <= 5)
            EXPECT_EQ(tip()->pos(), QPoint(g.x(), g.y() + label->height() - 1 + 3)) << kind;
        else
            EXPECT_EQ(tip()->pos(), QPoint(1, 1)) << kind;
        leave();
        EXPECT_FALSE(label->hovered());
        EXPECT_FALSE(tip()->isVisible());
        delete label;
    }
}

TEST_F(MultipleLabelTest, CountDownReArmsOnlyWhileAServerBonusIsHovered)
{
    const struct
    {
        int kind;
        bool hovered;
        bool rearmed;
    } cases[] = {{3, true, true}, {5, true, true}, {4, false, false}, {1, true, false}, {2, true, false}};
    for (const auto& c : cases) {
        UpgradeEntry card;
        card.kind = c.kind;
        card.endTime = "1700000000";
        CWWidgetMultipleLabel* label = make(&card);
        if (c.hovered)
            hover(label);
        // Nothing starts the refresh by itself.
        EXPECT_FALSE(label->timer()->isActive());
        // Called directly instead of waiting for a timeout, so the outcome depends on the kind and
        // the hover alone.
        label->updateCountdown();
        EXPECT_EQ(label->timer()->isActive(), c.rearmed) << c.kind;
        // Leaving lets the pending refresh run once and stop.
        leave();
        label->updateCountdown();
        EXPECT_FALSE(label->timer()->isActive()) << c.kind;
        delete label;
    }
}

} // namespace
