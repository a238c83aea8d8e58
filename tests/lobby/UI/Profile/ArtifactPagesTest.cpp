// The artifact holder: the grid by category and ownership, its cards, and the exchange page's
// lists, order and confirmed exchanges, clicked as a player clicks.
#include "ArtifactTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Profile/CWWidgetArtifact.h"
#include "UI/Profile/CWWidgetArtifactCard.h"
#include "UI/Profile/CWWidgetArtifactExchange.h"
#include "UI/Profile/CWWidgetArtifactPage.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/CWWidgetHeroCardExt.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Counts the widgets a table's viewport receives: one per card placed.
class CardsPlaced : public QObject
{
public:
    // Qt parents a cell widget to the table's viewport, so each card placed reaches this filter as
    // one ChildAdded event. Qt drops the filter by itself when this object is destroyed, so a
    // local counter may go away before the grid does.
    explicit CardsPlaced(QObject* viewport) { viewport->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            ++count;
        // False lets the event through, so the viewport handles it as if nobody were counting.
        return false;
    }
    int count = 0;
};

class ArtifactPagesTest : public artifacttest::ArtifactFixture
{
protected:
    // The base SetUp runs first because the holder is created as a child of its host. Qt's parent
    // ownership then deletes the holder with the host, which is why this fixture has no matching
    // delete.
    void SetUp() override
    {
        ArtifactFixture::SetUp();
        holder = new CWWidgetArtifact(host.get());
        showHost(QSize(1180, 522));
    }

    CWWidgetArtifactPage* page() const { return holder->artifactPage(); }
    CWWidgetArtifactExchange* exchange() const { return holder->exchangePage(); }
    QTableWidget* grid() const { return page()->form().tableArtifact; }
    QTableWidget* heroGrid() const { return exchange()->form().tableHero; }
    // A check box or radio button is pressed on its indicator, at its left edge.
    void tick(QAbstractButton* b) { clickOn(b, QPoint(6, b->height() / 2)); }

    // The artifact ids of the grid, row by row.
    std::vector<std::string> shownIds() const
    {
        // Empty cells give a null cellWidget, and qobject_cast of null is null, so a partly filled
        // last row is simply skipped. The order is row by row, which makes the result comparable
        // with the order in which the page lays out its cards.
        std::vector<std::string> ids;
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 0; c < grid()->columnCount(); ++c)
                if (auto* card = qobject_cast<CWWidgetArtifactCard*>(grid()->cellWidget(r, c)))
                    ids.push_back(card->artifact()->id());
        return ids;
    }
    // The hero keys of the exchange grid with each card's state (0 not enough, 1 ready, 2 owned).
    std::vector<std::pair<std::string, int>> shownHeroes() const
    {
        std::vector<std::pair<std::string, int>> out;
        for (int r = 0; r < heroGrid()->rowCount(); ++r)
            for (int c = 0; c < heroGrid()->columnCount(); ++c)
                if (auto* card = qobject_cast<CWWidgetHeroCardExt*>(heroGrid()->cellWidget(r, c))) {
                    // isVisibleTo(card) asks whether the child would show if the card did, so the
                    // state can be read even when the card itself is not on screen. The button is
                    // tested first: a card showing both button and label would count as 1.
                    const int state = card->exchangeButton()->isVisibleTo(card)  ? 1
                                      : card->ownedLabel()->isVisibleTo(card) ? 2
                                                                               : 0;
                    out.emplace_back(card->product()->key(), state);
                }
        return out;
    }

    CWWidgetArtifact* holder = nullptr;
};

TEST_F(ArtifactPagesTest, TenOwnedMakeNinePlusOneOwnedFirstAndEveryCategoryForAll)
{
    // Ten artifacts over nine columns fill row 0 and put one card in row 1, column 0, leaving (1,
    // 1) empty. The counts of 2 and 7 add no cards, since an artifact gets one card however many
    // are held.
    hold({{"501", 1}, {"502", 2}, {"601", 1}, {"602", 7}, {"603", 1}, {"604", 1},
          {"605", 1}, {"606", 1}, {"607", 1}, {"608", 1}});
    holder->showArtifactPage();
    EXPECT_TRUE(holder->form().btnArtifact->isChecked());
    EXPECT_EQ(holder->form().stackedWidget->currentIndex(), 0);
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->columnCount(), 9);
    EXPECT_EQ(grid()->columnWidth(0), 127);
    EXPECT_EQ(grid()->rowHeight(1), 132);
    EXPECT_NE(grid()->cellWidget(0, 8), nullptr);
    EXPECT_NE(grid()->cellWidget(1, 0), nullptr);
    EXPECT_EQ(grid()->cellWidget(1, 1), nullptr);
    // Category 9 (608) has no button of its own; "all" still shows it.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"501", "502", "601", "602", "603", "604", "605", "606", "607", "608"}));

    // Not-owned ones follow the owned ones, each part in store order.
    artifact("602")->setHeldCount(0);
    // A negative count must be treated like zero. With 602 at 0 and 501 at -1, eight of the ten
    // stay owned and these two move into the second part, ahead of 609 to 612, which were not held
    // at all.
    artifact("501")->setHeldCount(-1);
    // The held counts were changed without any signal, so this toggle is also what makes the grid
    // read them again.
    tick(page()->form().btnOwned);
    EXPECT_TRUE(page()->showNotOwned());
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"502", "601", "603", "604", "605", "606", "607", "608", "501",
                                                    "602", "609", "610", "611", "612"}));
    tick(page()->form().btnOwned);
    EXPECT_EQ(shownIds().size(), 8u) << "owned only again";
}

TEST_F(ArtifactPagesTest, CardsShowOwnershipByBorderVeilAndCount)
{
    hold({{"601", 7}, {"602", 0}});
    holder->showArtifactPage();
    // The grid lists only owned artifacts at first, so without this tick the card of 602, held
    // zero times, would not exist to be looked up.
    tick(page()->form().btnOwned);
    // Gives null when no card has the id, so the caller has to assert both results before using
    // them.
    const auto cardOf = [this](const std::string& id) -> CWWidgetArtifactCard* {
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 0; c < 9; ++c)
                if (auto* card = qobject_cast<CWWidgetArtifactCard*>(grid()->cellWidget(r, c)))
                    if (card->artifact()->id() == id)
                        return card;
        return nullptr;
    };
    CWWidgetArtifactCard* owned = cardOf("601");
    CWWidgetArtifactCard* missing = cardOf("602");
    ASSERT_TRUE(owned && missing);
    EXPECT_TRUE(owned->form().wgtArtifact->styleSheet().contains("3px solid #ffcd4f"));
    EXPECT_TRUE(owned->form().wgtArtifact->styleSheet().contains(":/newRes/game_data/relic/s601.png"));
    // The veil is asked about relative to its card, so the answer concerns the mask alone and not
    // whether the page is on screen.
    EXPECT_FALSE(owned->form().mask->isVisibleTo(owned));
    EXPECT_EQ(owned->form().lblCount->text(), "7");
    EXPECT_EQ(owned->form().lblName->text(), "Aries");
    EXPECT_TRUE(missing->form().wgtArtifact->styleSheet().contains("3px solid grey"));
    EXPECT_TRUE(missing->form().mask->isVisibleTo(missing));
    EXPECT_EQ(missing->form().lblCount->text(), "0");
}

TEST_F(ArtifactPagesTest, ACategorySwitchRefreshesOnceAndACardClickAsksForTheIntroduction)
{
    holder->showArtifactPage();
    tick(page()->form().btnOwned); // every artifact
    // Installed only after the grid shows everything, so the cards placed by the earlier rebuild
    // are not counted.
    CardsPlaced placed(grid()->viewport());
    tick(page()->form().btnZodiac);
    EXPECT_EQ(page()->category(), ArtifactZodiac);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"601", "602", "609"}));
    // Switching a radio button changes two buttons, the one pressed and the one released. A page
    // that rebuilt for both would place the three cards twice and count 6.
    EXPECT_EQ(placed.count, 3) << "the released button does not rebuild again";
    placed.count = 0;
    tick(page()->form().btnGreece);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"501", "603", "610"}));
    EXPECT_EQ(placed.count, 3);

    // Collects every request rather than the last one, so that a second, unwanted one from the
    // empty cell would show up in the size.
    std::vector<const Artifact*> asked;
    const QMetaObject::Connection c = QObject::connect(UISignals::instance(), &UISignals::showArtifactIntroSig,
                                                       [&](const Artifact* a) { asked.push_back(a); });
    // Column 1 holds the second id of the list checked above, 603. The later click at x = 127 * 5
    // + 60 = 695 falls in column 5, past the three cards in columns 0 to 2.
    QWidget* second = grid()->cellWidget(0, 1);
    click(second);
    // An empty cell of the same row asks for nothing.
    clickOn(grid()->viewport(), QPoint(127 * 5 + 60, 60));
    // UISignals is a shared instance that outlives this test, and the lambda refers to the local
    // vector. Left connected, a later signal would write to a vector that no longer exists.
    QObject::disconnect(c);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], artifact("603"));
}

TEST_F(ArtifactPagesTest, ADonationAnswerRebuildsTheGridEvenWhileTheExchangeTabIsShown)
{
    hold({{"601", 2}});
    holder->showArtifactPage();
    ASSERT_EQ(shownIds(), std::vector<std::string>{"601"});
    tick(holder->form().btnExchange);
    EXPECT_EQ(holder->form().stackedWidget->currentIndex(), 1);
    artifact("601")->setHeldCount(0);
    // The answer travels as a shared_ptr<void> around a heap string with the artifact id. The
    // pointer was made from a std::string*, so it still deletes the right type.
    UISignals::instance()->updateArtifactPages(boost::shared_ptr<void>(new std::string("601")));
    // The grid lists owned artifacts only, so with 601 down to zero it must be empty. It is read
    // while the stack shows the other page, before any tab switch could refresh it.
    EXPECT_TRUE(shownIds().empty());
    tick(holder->form().btnArtifact);
    EXPECT_EQ(holder->form().stackedWidget->currentIndex(), 0);
    EXPECT_EQ(holder->form().lblLeftBg->styleSheet(), "background-color: rgba(5, 0, 3, 140);");
}

TEST_F(ArtifactPagesTest, ExchangeListsInOrderSortedByProgress)
{
    // Hero_S01 met (3/3, 3/3); Hero_S02 holds 7 and 1 (progress 5 + 1), Hero_S03 4 and 0; Hero_S04's
    // list is empty; Hero_S05 is owned; Hero_Foo needs 501 x3 and an unknown artifact.
    hold({{"601", 3}, {"602", 3}, {"603", 7}, {"604", 1}, {"605", 4}, {"606", 0}});
    // The 601 and 602 held here would meet Hero_S05's list as well, as the exchange test below
    // shows. Owning the hero has to win over that: it is missing from the exchangeable list and
    // gets state 2 in the full one.
    hero("Hero_S05")->setOwned(true);
    holder->showArtifactPage();
    tick(holder->form().btnExchange);
    EXPECT_EQ(shownHeroes(), (std::vector<std::pair<std::string, int>>{{"Hero_S01", 1}})) << "exchangeable only";

    tick(exchange()->form().btnExchangeable);
    const auto shown = shownHeroes();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("Hero_S01"), 1));
    // Holdings beyond a requirement do not count: the 7 held of 603 add only 5, and the 1 of 604
    // makes it 6. That puts this hero ahead of Hero_S03, whose 4 and 0 make 4.
    EXPECT_EQ(shown[1], std::make_pair(std::string("Hero_S02"), 0)) << "progress 6 first";
    EXPECT_EQ(shown[2], std::make_pair(std::string("Hero_S03"), 0)) << "progress 4";
    // The order among these three is not part of the expectation, so their keys are sorted before
    // the comparison. Only their places, 3 to 5, and their state 0 are fixed.
    std::vector<std::string> rest;
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(shown[i].second, 0);
        rest.push_back(shown[i].first);
    }
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Hero_Foo", "Hero_S04", "Hero_S06"})) << "an empty list is not enough";
    // Owned heroes close the list, after even those without any progress.
    EXPECT_EQ(shown[6], std::make_pair(std::string("Hero_S05"), 2));
    EXPECT_EQ(heroGrid()->rowCount(), 1);
    EXPECT_EQ(heroGrid()->columnWidth(0), 140);
    EXPECT_EQ(heroGrid()->rowHeight(0), 215);

    // Toggling reads no store: a change shows after the next refresh only.
    artifact("606")->setHeldCount(9);
    // Together with 606 this meets both requirements of Hero_S03, which should move it from third
    // to second place, but not before a refresh.
    artifact("605")->setHeldCount(9);
    tick(exchange()->form().btnExchangeable);
    // The second tick brings back the full list, so seven cards are expected again and Hero_S02
    // must still be second, as computed from the old counts.
    tick(exchange()->form().btnExchangeable);
    EXPECT_EQ(shownHeroes().size(), 7u);
    EXPECT_EQ(shownHeroes()[1].first, "Hero_S02");
    // This reads the store again: Hero_S03 is now ready and passes Hero_S02, while Hero_S01 keeps
    // the first place.
    exchange()->refresh();
    EXPECT_EQ(shownHeroes()[1], std::make_pair(std::string("Hero_S03"), 1));
}

TEST_F(ArtifactPagesTest, AnExchangeIsConfirmedFirstAndTheDialogIsReused)
{
    hold({{"601", 3}, {"602", 3}});
    holder->showArtifactPage();
    tick(holder->form().btnExchange);
    // The cast is unchecked and needs a hero card in that column of row 0. The assertion on the
    // shown heroes below guarantees it for columns 0 and 1.
    const auto exchangeButtonOf = [this](int column) {
        return static_cast<CWWidgetHeroCardExt*>(heroGrid()->cellWidget(0, column))->exchangeButton();
    };
    ASSERT_EQ(shownHeroes(), (std::vector<std::pair<std::string, int>>{{"Hero_S01", 1}, {"Hero_S05", 1}}));

    QString text;
    CWDialogGeneral* first = nullptr;
    // The answer has to be armed before the click, because the click does not return until the
    // modal question is closed.
    answerNextConfirmation(false, &text, &first);
    click(exchangeButtonOf(0));
    EXPECT_TRUE(text.contains("Amber")) << text.toStdString();
    EXPECT_TRUE(seen("ExchangeProduct").empty()) << "cancelled";

    CWDialogGeneral* second = nullptr;
    answerNextConfirmation(true, &text, &second);
    click(exchangeButtonOf(1));
    EXPECT_EQ(second, first) << "one dialog, reused";
    // Since the dialog is the same object, its text must be set anew for each question. A stale
    // one would still name Amber.
    EXPECT_TRUE(text.contains("Ember")) << text.toStdString();
    // Exactly one request, for the second hero, also shows that the cancelled question left
    // nothing behind to be sent later.
    EXPECT_EQ(seen("ExchangeProduct"), std::vector<std::string>{"ExchangeProduct(205)"});
}

TEST_F(ArtifactPagesTest, ExchangeHoverAsksForTheTipAndAHeroClickForItsPage)
{
    hold({{"601", 3}, {"602", 3}});
    holder->showArtifactPage();
    tick(holder->form().btnExchange);
    std::vector<const IProduct*> tips;
    std::vector<const HeroProduct*> pages;
    const QMetaObject::Connection a = QObject::connect(
        UISignals::instance(), &UISignals::showArtifactTipSig, [&](const QWidget*, const IProduct* p) { tips.push_back(p); });
    // The signal is overloaded, so QOverload picks the variant that takes a HeroProduct.
    const QMetaObject::Connection b = QObject::connect(
        UISignals::instance(), QOverload<const HeroProduct*>::of(&UISignals::showHeroIntroPageSig),
        [&](const HeroProduct* h) { pages.push_back(h); });
    auto* card = static_cast<CWWidgetHeroCardExt*>(heroGrid()->cellWidget(0, 0));
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the Enter event directly and returns after it is handled, so the tip does
    // not depend on where the real pointer is.
    QApplication::sendEvent(card, &enter);
    clickOn(card, QPoint(60, 80));
    QObject::disconnect(a);
    QObject::disconnect(b);
    // Only the first tip is checked: the click that follows may bring further Enter events, and
    // their number does not matter here.
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.front(), hero("Hero_S01"));
    ASSERT_EQ(pages.size(), 1u);
    // hero() returns an IProduct pointer, so the HeroProduct is compared through that same base.
    EXPECT_EQ(static_cast<const IProduct*>(pages[0]), hero("Hero_S01"));
}

} // namespace
