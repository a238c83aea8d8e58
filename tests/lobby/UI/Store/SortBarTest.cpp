// The sort bar: key and direction by real clicks, the search field and its cap, the not-owned box
// and the part masks.
#include "StoreScreensSupport.h"

#include "UI/Toolkit/Lists/CWWidgetSortBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class SortBar : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        bar = new CWWidgetSortBar(host.get());
        bar->setVisibleParts(63);
        showHost(QSize(1180, 27));
        QObject::connect(bar, &CWWidgetSortBar::clicked, [this](size_t e) { events_.push_back(static_cast<int>(e)); });
    }

    // The image state a button shows: the two digits after "sort/".
    static std::string image(const QPushButton* button)
    {
        const QString style = button->styleSheet();
        const int at = style.indexOf("sort/");
        return style.mid(at + 5, 2).toStdString();
    }
    const std::vector<int>& events() const { return events_; }

    CWWidgetSortBar* bar = nullptr;
    std::vector<int> events_;
};

TEST_F(SortBar, RepeatedClicksFlipTheCurrentKeyAndSwitchingKeepsEachDirection)
{
    const CWWidgetSortBar::Form& f = bar->form();
    EXPECT_EQ("01", image(f.date));
    EXPECT_EQ(1, bar->sortOrder());
    clickCentre(f.date);
    EXPECT_EQ("03", image(f.date));
    EXPECT_EQ(2, bar->sortOrder());
    clickCentre(f.date);
    EXPECT_EQ("01", image(f.date));
    clickCentre(f.date);
    EXPECT_EQ("03", image(f.date));

    // Away: the date button keeps its set flag (state 2); the gold key starts with its own, clear.
    clickCentre(f.gold);
    EXPECT_EQ(SortByGold, bar->currentKey());
    EXPECT_EQ("02", image(f.date));
    EXPECT_EQ("11", image(f.gold));
    EXPECT_EQ(1, bar->sortOrder());
    // Back: state 3 without a flip.
    clickCentre(f.date);
    EXPECT_EQ(SortByDate, bar->currentKey());
    EXPECT_EQ("03", image(f.date));
    EXPECT_EQ("10", image(f.gold));
    EXPECT_EQ(2, bar->sortOrder());
    EXPECT_EQ(std::vector<int>(5, SortEventOrder), events());

    // The hover twin names the same state.
    EXPECT_TRUE(f.date->styleSheet().contains("sort/03_hover.png")) << f.date->styleSheet().toStdString();

    bar->reset();
    EXPECT_EQ("01", image(f.date));
    EXPECT_EQ("10", image(f.gold));
    EXPECT_EQ(1, bar->sortOrder());
    EXPECT_EQ(5u, events_.size()) << "reset emits nothing";
}

TEST_F(SortBar, TheSearchFieldKeepsTenCharactersAndReturnAndButtonBothSearch)
{
    const CWWidgetSortBar::Form& f = bar->form();
    clickCentre(f.stext);
    ASSERT_TRUE(f.stext->hasFocus());
    typeText("abcdefghijkl");
    EXPECT_EQ("abcdefghij", bar->searchText().toStdString());
    bar->setSearchText("0123456789XYZ");
    EXPECT_EQ("0123456789", bar->searchText().toStdString());

    QTest::keyClick(host->windowHandle(), Qt::Key_Return);
    clickCentre(f.spbtn);
    EXPECT_EQ((std::vector<int>{SortEventSearch, SortEventSearch}), events());
}

TEST_F(SortBar, OnlyAVisibleCheckedBoxCountsAndResetClearsIt)
{
    const CWWidgetSortBar::Form& f = bar->form();
    clickOn(f.notown, QPoint(7, 13));
    ASSERT_TRUE(f.notown->isChecked());
    EXPECT_EQ(std::vector<int>{SortEventNotOwned}, events());
    EXPECT_TRUE(bar->isNotOwnedOnly());
    bar->setVisibleParts(SortPartDate | SortPartSearch);
    EXPECT_FALSE(bar->isNotOwnedOnly()) << "checked but hidden";
    bar->setVisibleParts(63);
    EXPECT_TRUE(bar->isNotOwnedOnly());
    bar->setSearchText("x");
    bar->reset();
    EXPECT_FALSE(f.notown->isChecked());
    EXPECT_TRUE(bar->searchText().isEmpty());
    EXPECT_EQ(1u, events_.size());
}

TEST_F(SortBar, PartMasksShowPartsAndLineUpTheButtons)
{
    const CWWidgetSortBar::Form& f = bar->form();
    QPushButton* buttons[] = {f.date, f.gold, f.cash, f.alph};
    bar->setVisibleParts(0);
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(f.notown->isVisible());
    EXPECT_FALSE(f.search->isVisible());

    bar->setVisibleParts(SortPartAlphabet);
    EXPECT_TRUE(f.alph->isVisible());
    EXPECT_EQ(QPoint(20, 0), f.alph->pos());
    EXPECT_FALSE(f.date->isVisible());

    // The hero store in the shop: date, gold, alphabet without gaps; box and search at their places.
    bar->setVisibleParts(59);
    EXPECT_EQ(QPoint(20, 0), f.date->pos());
    EXPECT_EQ(QPoint(106, 0), f.gold->pos());
    EXPECT_FALSE(f.cash->isVisible());
    EXPECT_EQ(QPoint(192, 0), f.alph->pos());
    EXPECT_TRUE(f.notown->isVisible());
    EXPECT_EQ(QPoint(370, 0), f.notown->pos());
    EXPECT_TRUE(f.search->isVisible());
    // The moved alphabet button takes a real click where it now stands.
    clickCentre(f.alph);
    EXPECT_EQ(SortByAlphabet, bar->currentKey());
}

} // namespace
