// The decoration store and its icon and messager pages, clicked as a player clicks them: the
// tabs and their resets, the grid of ten cards a row by page mode, the frame on the product in
// use, where a click goes (purchase dialog, gold purchase, icon or messager in use), the sort
// keys and the not-owned box; and the collection mode of the three store pages the player data
// reuses through the shop's page slots.
#include "StoreScreensSupport.h"

#include "../Toolkit/ToolkitServices.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Msg/StoreRequest.h"
#include "Data/StoreResponse.h"
#include "UI/Store/CWWidgetDecorateStore.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Store/CWWidgetShop.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "UI/Store/CWidgetMessagerStore.h"
#include "UI/Store/CWidgetPortraitStore.h"
#include "Products/IProducts.h"
#include "Products/SkinProduct.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWWidgetHeroProficiency.h"
#include "UI/Toolkit/CWWidgetPortraitCard.h"
#include "UI/Toolkit/CustomizedTableWidget.h"
#include "UiMsg.h"
#include "support/QtWarningCapture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

// The number is padded to two digits, so iconKey(5) gives Icon_D05 and iconKey(11) gives Icon_D11.
// The eight characters and the closing zero fit the buffer of 16; snprintf would cut a longer
// result instead of writing past the end.
std::string iconKey(int i)
{
    char key[16];
    std::snprintf(key, sizeof key, "Icon_D%02d", i);
    return key;
}

// Counts a widget's show and hide events.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    int hides = 0;
    // Returning false lets the event go on to the watched widget, so counting changes nothing in
    // how the page shows or hides.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        else if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

// The twenty-three icons, the personal-info service as the program registers it (icon in use
// Icon_D05, messager 0 in use) and the store's own links to it, and a recorder of the requests
// that leave for the servers.
class DecorationFixture : public storetest::ScreenFixture
{
protected:
    // The icon set is chosen once for the whole suite, before the first SetUp runs, because
    // ScreenFixture::SetUp and the product lookups after it rely on these icons.
    static void SetUpTestSuite() { storetest::useIconSet(storetest::IconSet::Decorations); }

    // The order matters: the base fixture first, then the services, then the links and the state
    // in use, and last the recorders, so that nothing done here before they are connected lands in
    // their part of the journal.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        services_.reset(new toolkittest::ScopedToolkitServices());
        StoreDataService::getInstance()->setServiceLinks(StoreServiceLinks::registry());
        DataPool::LogicState::chatState_->selectedUpgrade = iconKey(5);
        DataPool::LogicState::chatState_->messagerId = 0;
        // Two of the three owned icons, 5 and 11, are odd and therefore not sold. Icon 6 is both
        // owned and sold, which makes it the one the not-owned box can take out of the shop.
        for (int i : {5, 6, 11})
            icon(i)->setOwned(true);
        for (int i = 1; i <= 23; ++i)
            icon(i)->setOnSale(true); // only the even kinds are sold
        // Icon 8 is usable without being owned, the one case where a click in a collection has to
        // buy before it can put the icon in use.
        icon(8)->setGranted(true);
        // The signal carries its key as a shared_ptr<void>, so the slot must cast back to the
        // std::string behind it. The slot also holds this fixture's pointer, so the connection has
        // to end before the fixture does.
        requests_.emplace_back(Msg::StoreRequest::UseIcon.connect([this](boost::shared_ptr<void> key) {
            journal->seen.push_back("UseIcon(" + *static_cast<std::string*>(key.get()) + ")");
        }));
        requests_.emplace_back(Msg::Chat::RequestChatChangeMessager.connect(
            [this](uint32_t n) { journal->seen.push_back("ChangeMessager(" + std::to_string(n) + ")"); }));
    }

    // Taken down in dependency order: the host first, which deletes the pages as its children,
    // then the recorders, then the services those pages worked with, and the base fixture last.
    void TearDown() override
    {
        host.reset();
        requests_.clear();
        services_.reset();
        ScreenFixture::TearDown();
    }

    IProduct* icon(int i) { return product(iconKey(i)); }
    // Messagers are looked up by number and product type 9. atoi turns text that is no number into
    // 0, so a mistyped id would silently fetch messager 0.
    IProduct* messager(const char* id) { return StoreDataService::getInstance()->findProductOfType(std::atoi(id), 9); }

    // A page of the decoration store on its own, as the store brings it forward: reset, then its
    // mode, shown, and the store's answer arriving.
    template <class Page>
    Page* openPage(int mode)
    {
        // The host owns the page through Qt's parent link; tests keep a bare pointer that is good
        // until TearDown resets the host.
        Page* page = new Page(host.get());
        page->reset();
        page->setMode(mode);
        // A child made before its parent is shown becomes visible along with it, so the page needs
        // no show() of its own here.
        showHost(QSize(1180, 485));
        StoreDataChangedSignal();
        window_test::settle();
        return page;
    }

    static CustomizedTableWidget* grid(const DecorationGridPage* page) { return page->form().tab; }
    // Walks the grid row by row, left to right, so the result is in reading order and can be
    // compared with a sort order. Cells without a card are skipped: 23 icons in three rows of ten
    // give 23 entries, not 30.
    static std::vector<CWWidgetPortraitCard*> cards(const DecorationGridPage* page)
    {
        std::vector<CWWidgetPortraitCard*> out;
        for (int r = 0; r < grid(page)->rowCount(); ++r) {
            for (int c = 0; c < grid(page)->columnCount(); ++c) {
                if (auto* card = qobject_cast<CWWidgetPortraitCard*>(grid(page)->cellWidget(r, c)))
                    out.push_back(card);
            }
        }
        return out;
    }
    // Read from the cards in the grid and not from the page's own list, so a test that compares
    // these keys also checks that the grid was filled in the sorted order.
    static Lines shownKeys(const DecorationGridPage* page)
    {
        Lines keys;
        for (const CWWidgetPortraitCard* card : cards(page))
            keys.push_back(card->product()->key());
        return keys;
    }
    static Lines shownIds(const DecorationGridPage* page)
    {
        Lines ids;
        for (const CWWidgetPortraitCard* card : cards(page))
            ids.push_back(card->product()->id());
        return ids;
    }
    // Matches by the product's address and returns null when the current mode or filter leaves the
    // product out, which tests use to prove that an icon is not shown.
    static CWWidgetPortraitCard* cardOf(const DecorationGridPage* page, const IProduct* product)
    {
        for (CWWidgetPortraitCard* card : cards(page)) {
            if (card->product() == product)
                return card;
        }
        return nullptr;
    }
    // The product whose card carries the shown frame; null when the frame is hidden.
    static const IProduct* framed(const DecorationGridPage* page)
    {
        // The frame is a child of the card it marks, so its parent tells which product is framed.
        // A frame parked under some other widget fails the cast and counts as no frame.
        QLabel* frame = page->form().selectedFrame;
        auto* card = qobject_cast<CWWidgetPortraitCard*>(frame->parentWidget());
        // Visibility is asked relative to the card, so the answer does not depend on whether the
        // page or the host is on screen.
        return card && frame->isVisibleTo(card) ? card->product() : nullptr;
    }
    // Finds the card anew at the time of the click, since a reload may have filled the grid again.
    // A failed assertion leaves this helper but not the calling test, which goes on to report its
    // own mismatches.
    void clickCard(const DecorationGridPage* page, const IProduct* product)
    {
        CWWidgetPortraitCard* card = cardOf(page, product);
        ASSERT_NE(nullptr, card) << product->key();
        clickOn(card->image(), card->image()->rect().center());
    }
    // The player closes the purchase dialog where it is up; the next case starts with none offered.
    void leaveDialog()
    {
        // The dialog is closed with its own button, and only where it is up, because most cases
        // never open it.
        if (mainDialog()->isVisible())
            window_test::clickWidget(mainDialog()->form().close);
        ASSERT_FALSE(mainDialog()->isVisible());
        // Clearing the product lets the next case tell from a null product() that its click
        // offered nothing.
        mainDialog()->setProduct(nullptr, nullptr, false);
    }
    // Keeps the journal's order and drops whatever else was recorded. The first prefix takes in
    // RequestPurchase, RequestStoreData and RequestAllGoods alike; each length passed to compare
    // must equal the length of its prefix, 7 or 14, or the line would never match.
    Lines requests() const
    {
        Lines out;
        for (const std::string& line : journal->seen) {
            if (line.compare(0, 7, "Request") == 0 || line.compare(0, 7, "UseIcon") == 0
                || line.compare(0, 14, "ChangeMessager") == 0)
                out.push_back(line);
        }
        return out;
    }

private:
    // Held by pointer so that TearDown can end the services before the base fixture is taken down,
    // and not only when the fixture object is destroyed.
    std::unique_ptr<toolkittest::ScopedToolkitServices> services_;
    // Scoped connections disconnect when they are destroyed, so clearing the vector is enough to
    // stop the recording.
    std::vector<boost::signals2::scoped_connection> requests_;
};

// ---- icon page ------------------------------------------------------------------------------

class PortraitPage : public DecorationFixture
{
};

// One mode and what the page must show in it. The row count is the card count divided by ten and
// rounded up, so 11 cards need 2 rows; it is not checked where no card is expected.
struct GridCase
{
    int mode;
    std::size_t cards;
    int rows;
    const char* framedKey; // null: no frame
    bool notOwnedBox;
};

// One page goes through all modes in turn, so the cases also prove that nothing of the previous
// mode, such as its frame or its extra cards, is left behind. Mode 9 is none of the named modes
// and must list nothing.
TEST_F(PortraitPage, TheModeChoosesTheIconsAndTheGridHoldsTenARow)
{
    // 23 enabled; 11 even ones on sale; owned 5, 6, 11; usable: the 12 odd (privilege), 6 and 8.
    const GridCase cases[] = {
        {PageModeAll, 23, 3, "Icon_D05", false},
        {PageModeShop, 11, 2, nullptr, true},
        {PageModeOwned, 3, 1, "Icon_D05", false},
        {PageModeUsable, 14, 2, "Icon_D05", false},
        {9, 0, 0, nullptr, false},
    };
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    for (const GridCase& gc : cases) {
        SCOPED_TRACE(gc.mode);
        page->reset();
        page->setMode(gc.mode);
        StoreDataChangedSignal();
        EXPECT_EQ(gc.cards, cards(page).size());
        EXPECT_EQ(gc.cards, page->shown().size());
        // An empty list leaves the rows of the fill before it, so the grid's measures say nothing
        // about a case without cards.
        if (gc.cards) {
            EXPECT_EQ(gc.rows, grid(page)->rowCount());
            EXPECT_EQ(10, grid(page)->columnCount());
            EXPECT_EQ(112, grid(page)->columnWidth(9));
            EXPECT_EQ(145, grid(page)->rowHeight(gc.rows - 1));
            // The last card sits at (count - 1) / 10, (count - 1) % 10, and nothing after it.
            const int last = static_cast<int>(gc.cards) - 1;
            // With 23 cards the last index is 22, which is row 2, column 2, and column 3 must be
            // empty. For a full last row the next column would be 10, outside the grid, where
            // cellWidget also returns null.
            EXPECT_NE(nullptr, grid(page)->cellWidget(last / 10, last % 10));
            EXPECT_EQ(nullptr, grid(page)->cellWidget(last / 10, last % 10 + 1));
        }
        const IProduct* frame = framed(page);
        // A missing frame reads as (none) on both sides, so one comparison covers the framed and
        // the unframed modes.
        EXPECT_EQ(gc.framedKey ? gc.framedKey : "(none)", frame ? frame->key() : "(none)");
        EXPECT_EQ(gc.notOwnedBox, page->form().bar->form().notown->isVisibleTo(page->form().bar));
        // The gold key belongs to the shop alone; in the other modes the bar hides it.
        EXPECT_EQ(gc.mode == PageModeShop, page->form().bar->form().gold->isVisibleTo(page->form().bar));
    }
}

// The grid's style sheet names only properties Qt knows: opening the page warns of nothing.
TEST_F(PortraitPage, OpeningThePageWarnsOfNoStyleProperty)
{
    // The capture must exist before the page does, because style warnings can already come while
    // the page is being opened.
    QtWarningCapture capture;
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    // Refilled and drawn whole in each mode, every part of the grid reads its style.
    for (int mode : {PageModeShop, PageModeOwned, PageModeAll}) {
        page->reset();
        page->setMode(mode);
        StoreDataChangedSignal();
        window_test::settle();
        page->grab();
    }
    // The check looks for this one kind of warning; on failure all the captured messages are
    // printed to show which property was meant.
    EXPECT_TRUE(capture.containing("Unknown property").isEmpty()) << capture.messages().join("\n").toStdString();
}

// The page is first filled with 23 cards in three rows, so that there are rows to keep and a frame
// to hide once the list turns empty.
TEST_F(PortraitPage, AnEmptyListHidesTheFrameAndKeepsTheRows)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    ASSERT_EQ(3, grid(page)->rowCount());
    ASSERT_NE(nullptr, framed(page));
    // Without these three nothing is owned, yet Icon_D05 is still the icon in use. The frame has
    // to go because there is no card left to carry it.
    for (int i : {5, 6, 11})
        icon(i)->setOwned(false);
    page->setMode(PageModeOwned);
    page->reload();
    EXPECT_TRUE(page->shown().empty());
    EXPECT_EQ(3, grid(page)->rowCount()) << "the rows of the last fill stay";
    EXPECT_TRUE(cards(page).empty());
    EXPECT_FALSE(page->form().selectedFrame->isVisibleTo(page));
}

// One click and its expected outcome: the complete list of requests it may send, and whether it
// opens the purchase dialog instead.
struct ClickCase
{
    const char* what;
    int mode;
    int icon;
    Lines requests;
    bool offered; // the purchase dialog shows the icon
};

// In the shop a click never sends a request by itself, it opens the dialog or does nothing. In a
// collection an owned icon is put in use and an unowned one is bought in gold at once, without the
// dialog.
TEST_F(PortraitPage, AClickBuysOrPutsTheIconInUseByMode)
{
    withMainWindow();
    showMainWindow();
    // The second number of RequestPurchase is the product id, 300 plus the icon's number, so icon
    // 8 is asked for as 308. No icon is bought twice in this table, so a purchase still waiting
    // for its answer cannot silence a later row.
    const ClickCase cases[] = {
        {"shop, owned: nothing", PageModeShop, 6, {}, false},
        {"shop, not owned: the purchase dialog", PageModeShop, 4, {}, true},
        {"collection, the icon in use: no request", PageModeUsable, 5, {}, false},
        {"collection, owned: put in use", PageModeUsable, 6, {"UseIcon(Icon_D06)"}, false},
        {"collection, granted but not owned: bought in gold", PageModeUsable, 8, {"RequestPurchase(1,308,3)"}, false},
        {"all, not owned: bought in gold", PageModeAll, 2, {"RequestPurchase(1,302,3)"}, false},
    };
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    for (const ClickCase& cc : cases) {
        SCOPED_TRACE(cc.what);
        page->setMode(cc.mode);
        page->reload();
        // Cleared after the reload, so that the journal holds just what the click itself sends.
        journal->seen.clear();
        clickCard(page, icon(cc.icon));
        EXPECT_EQ(cc.requests, requests());
        // Where nothing is offered the product must be null, which holds only because leaveDialog
        // cleared it after the case before.
        EXPECT_EQ(cc.offered ? icon(cc.icon) : nullptr, mainDialog()->product());
        EXPECT_EQ(cc.offered, mainDialog()->isVisibleTo(mainDialog()->parentWidget()));
        leaveDialog();
    }
}

// Follows the whole chain: the click asks for the purchase, the answer marks the icon owned and
// sends the request to use it, and the second answer moves the frame.
TEST_F(PortraitPage, AnIconBoughtInTheCollectionIsPutInUseAndFramed)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    journal->seen.clear();
    clickCard(page, icon(2));
    // The answer names the icon both by code and by id, 302 for icon 2, the same id the click's
    // request carried.
    boost::shared_ptr<Data::Protocol::StoreResponse> answer(new Data::Protocol::StoreResponse);
    answer->productCodes = "ai.Icon_D02";
    answer->premiumMmpCost = "80";
    answer->productPrices = "0";
    answer->productAlreadyOwned = "1";
    answer->productIds = "302";
    answer->totalPoints = "5";
    answer->totalMMPoints = "20";
    Msg::StoreRequest::ReceivePurchase(answer);
    // UseIcon follows the purchase without a second click, and after it, since the icon has to be
    // owned before it can be put in use.
    EXPECT_EQ((Lines{"RequestPurchase(1,302,3)", "UseIcon(Icon_D02)"}), requests());
    EXPECT_TRUE(icon(2)->isOwned());
    EXPECT_EQ(icon(5), framed(page)) << "not in use before the server says so";

    // The server confirms: the frame moves without a re-sort.
    const Lines before = shownKeys(page);
    // The confirmation carries no key, so the framed icon has to come from what was asked for
    // before it.
    Msg::StoreRequest::ReceiveUseIcon();
    EXPECT_EQ(icon(2), framed(page));
    EXPECT_EQ(before, shownKeys(page));
}

// The wait begins when the request leaves and ends with an answer. Without it a double click would
// send two purchases for the same icon.
TEST_F(PortraitPage, ASecondClickOnAnIconWhosePurchaseWaitsSendsNothing)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    page->setMode(PageModeUsable);
    page->reload();
    journal->seen.clear();
    // A double click on the granted, unowned icon: one purchase.
    clickCard(page, icon(8));
    clickCard(page, icon(8));
    EXPECT_EQ((Lines{"RequestPurchase(1,308,3)"}), requests());

    // The refusal ends the wait: the next click asks again.
    boost::shared_ptr<Data::Protocol::StoreResponse> refused(new Data::Protocol::StoreResponse);
    // A non-zero error code makes this answer a refusal: icon 8 stays unowned, so the next click
    // takes the buying path again.
    refused->errorCode = 1;
    Msg::StoreRequest::ReceivePurchase(refused);
    journal->seen.clear();
    clickCard(page, icon(8));
    EXPECT_EQ((Lines{"RequestPurchase(1,308,3)"}), requests());
}

// The icon in use changes in the shared chat state, and the notice tells the page to look there.
// The test writes the state first and then raises the notice, because the notice carries no key.
TEST_F(PortraitPage, TheFrameFollowsTheIconInUseOnlyInACollection)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeShop);
    clickCard(page, icon(6)); // owned in the shop: nothing
    DataPool::LogicState::chatState_->selectedUpgrade = iconKey(6);
    UiMsg::SelfIcon_Changed_Notify();
    EXPECT_EQ(nullptr, framed(page));
    // The page missed nothing by being in shop mode: the reload reads the state afresh and frames
    // icon 6, set while no frame was shown.
    page->setMode(PageModeUsable);
    page->reload();
    EXPECT_EQ(icon(6), framed(page));
    // A hidden page waits for its next showing.
    page->hide();
    DataPool::LogicState::chatState_->selectedUpgrade = iconKey(1);
    UiMsg::SelfIcon_Changed_Notify();
    // The state already names icon 1, but the hidden page did not follow the notice. framed() can
    // still read its frame because it asks for visibility relative to the card.
    EXPECT_EQ(icon(6), framed(page));
}

// Date is the key a page starts with, newest first. A second click on a key turns the whole order
// round, ties included, so both directions are exact mirrors.
TEST_F(PortraitPage, TheDateKeyFlipsTheGoldKeyStartsCheapestAndTiesFollowTheKey)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeAll);
    CWWidgetSortBar* bar = page->form().bar;
    // Icons 3k and 3k + 1 share a date: newest first breaks the tie on the larger order first.
    Lines shown = shownKeys(page);
    // Icons 1, 2 and 5 stand alone among the first seven, while 3 with 4 and 6 with 7 share a
    // date; in each pair the larger order comes first, so 4 precedes 3 and 7 precedes 6.
    shown.resize(7);
    EXPECT_EQ((Lines{"Icon_D01", "Icon_D02", "Icon_D04", "Icon_D03", "Icon_D05", "Icon_D07", "Icon_D06"}), shown);
    clickCentre(bar->form().date);
    shown = shownKeys(page);
    shown.resize(6);
    EXPECT_EQ((Lines{"Icon_D23", "Icon_D21", "Icon_D22", "Icon_D20", "Icon_D18", "Icon_D19"}), shown);
    clickCentre(bar->form().date);
    // Position 2 tells the directions apart: it holds Icon_D04 with the newest first and Icon_D22
    // with the oldest first.
    EXPECT_EQ("Icon_D04", shownKeys(page)[2]);

    // Gold 10, 20 or 30 on the even icons sold in the shop.
    for (int i = 2; i <= 22; i += 2)
        icon(i)->setGoldPrice(10 * ((i / 2) % 3 + 1));
    page->setMode(PageModeShop);
    page->reload();
    // The formula gives icon 2 (1 % 3 + 1) * 10 = 20, icon 4 gets 30 and icon 6 gets 10. So 6, 12
    // and 18 lead at 10, then 2, 8, 14 and 20 at 20, then the rest at 30, with the lower key first
    // among equals.
    clickCentre(bar->form().gold);
    EXPECT_EQ((Lines{"Icon_D06", "Icon_D12", "Icon_D18", "Icon_D02", "Icon_D08", "Icon_D14", "Icon_D20", "Icon_D04",
                     "Icon_D10", "Icon_D16", "Icon_D22"}),
              shownKeys(page));
    clickCentre(bar->form().gold);
    EXPECT_EQ((Lines{"Icon_D22", "Icon_D16", "Icon_D10", "Icon_D04", "Icon_D20", "Icon_D14", "Icon_D08", "Icon_D02",
                     "Icon_D18", "Icon_D12", "Icon_D06"}),
              shownKeys(page));
}

// Eleven icons are sold and icon 6 is the only owned one among them, so ticking the box leaves ten
// and clearing it brings back eleven, without an explicit reload.
TEST_F(PortraitPage, TheNotOwnedBoxFiltersInTheShop)
{
    CWidgetPortraitStore* page = openPage<CWidgetPortraitStore>(PageModeShop);
    QCheckBox* box = page->form().bar->form().notown;
    ASSERT_NE(nullptr, cardOf(page, icon(6)));
    // The click lands near the left edge, on the box's indicator, since a check box reacts on its
    // indicator and label but not on the empty space beside them.
    clickOn(box, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(10u, cards(page).size());
    EXPECT_EQ(nullptr, cardOf(page, icon(6)));
    clickOn(box, QPoint(8, box->height() / 2));
    EXPECT_EQ(11u, cards(page).size());
}

// ---- messager page --------------------------------------------------------------------------

class MessagerPage : public DecorationFixture
{
};

// Both messagers are on sale, so only ownership separates the modes: messager 12 appears in the
// full list and the shop, and stays out of the owned and usable lists.
TEST_F(MessagerPage, TheModeChoosesTheMessagersAndTheFrameMarksTheOneInUse)
{
    // "0" owned from creation and in use, "12" neither; both sold.
    for (const char* id : {"0", "12"})
        messager(id)->setOnSale(true);
    struct Case
    {
        int mode;
        Lines ids; // both dated 0: newest first puts the larger order first
        const char* framedId;
        bool notOwnedBox;
    };
    // The shop lists messager 0 although it is owned and in use, but shows no frame, just as the
    // icon page does.
    const Case cases[] = {
        {PageModeAll, {"12", "0"}, "0", false},
        {PageModeShop, {"12", "0"}, nullptr, true},
        {PageModeOwned, {"0"}, "0", false},
        {PageModeUsable, {"0"}, "0", false},
    };
    CWidgetMessagerStore* page = openPage<CWidgetMessagerStore>(PageModeAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        page->reset();
        page->setMode(c.mode);
        StoreDataChangedSignal();
        EXPECT_EQ(c.ids, shownIds(page));
        EXPECT_EQ(1, grid(page)->rowCount());
        const IProduct* frame = framed(page);
        EXPECT_EQ(c.framedId ? c.framedId : "(none)", frame ? frame->id() : "(none)");
        EXPECT_EQ(c.notOwnedBox, page->form().bar->form().notown->isVisibleTo(page->form().bar));
    }
    // Nothing owned: the row stays, empty, and the frame goes.
    messager("0")->setOwned(false);
    page->setMode(PageModeOwned);
    page->reload();
    EXPECT_EQ(1, grid(page)->rowCount());
    EXPECT_TRUE(cards(page).empty());
    EXPECT_FALSE(page->form().selectedFrame->isVisibleTo(page));
}

// Unlike the icon page, mode All never buys here: a click on messager 12, which is not owned, goes
// to the chat server as a request to switch.
TEST_F(MessagerPage, AClickOffersSwitchesOrDoesNothingByMode)
{
    withMainWindow();
    showMainWindow();
    for (const char* id : {"0", "12"})
        messager(id)->setOnSale(true);
    struct Case
    {
        const char* what;
        int mode;
        const char* id;
        Lines requests;
        bool offered;
    };
    // The row that asks for messager 12 stands last on purpose: the acceptance after the loop
    // answers that request, and its mode is one in which the frame can be seen.
    const Case cases[] = {
        {"shop, owned: nothing", PageModeShop, "0", {}, false},
        {"shop, not owned: the purchase dialog", PageModeShop, "12", {}, true},
        {"collection, the one in use: no request", PageModeAll, "0", {}, false},
        {"collection, another: the chat server is asked", PageModeAll, "12", {"ChangeMessager(12)"}, false},
    };
    CWidgetMessagerStore* page = openPage<CWidgetMessagerStore>(PageModeAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->setMode(c.mode);
        page->reload();
        journal->seen.clear();
        clickCard(page, messager(c.id));
        EXPECT_EQ(c.requests, requests());
        EXPECT_EQ(c.offered ? messager(c.id) : nullptr, mainDialog()->product());
        leaveDialog();
    }
    // The server accepts the switch: the frame moves to messager 12.
    Msg::Chat::ReceiveChatChangeMessager(true);
    // The answer is a bare yes or no, so the page must take the messager from the request that is
    // waiting.
    EXPECT_EQ(messager("12"), framed(page));
    // A refusal changes nothing.
    clickCard(page, messager("0"));
    // The refused request was for messager 0, so a frame that moved at the click, or at any
    // answer, would show up here.
    Msg::Chat::ReceiveChatChangeMessager(false);
    EXPECT_EQ(messager("12"), framed(page));
}

// ---- decoration store ----------------------------------------------------------------------

class DecorateStore : public DecorationFixture
{
protected:
    // The reset opens the icons tab and sends that page's request, so the journal already holds
    // one line when a test begins.
    void SetUp() override
    {
        DecorationFixture::SetUp();
        store = new CWWidgetDecorateStore(host.get());
        // As the shop shows it.
        store->reset();
        showHost(QSize(1180, 520));
    }
    // A radio button reacts on its indicator and label, so the click aims at the indicator and not
    // at the middle of the tab.
    void clickTab(QRadioButton* tab) { clickOn(tab, storetest::indicatorCentre(tab)); }

    // Owned by the host, which deletes it in TearDown.
    CWWidgetDecorateStore* store = nullptr;
};

// A page is made on its tab's first visit and reset once per reset of the store. The requests tell
// the resets apart: the icon page sends RequestStoreData, the messager page RequestAllGoods.
TEST_F(DecorateStore, TheCurrentTabDoesNothingAndAnotherTabResetsOnlyOnItsFirstVisit)
{
    const auto& f = store->form();
    EXPECT_EQ(Lines{"RequestStoreData(1,3,4711)"}, requests());
    auto* icons = static_cast<CWidgetPortraitStore*>(store->madePage(1));
    ASSERT_NE(nullptr, icons);
    EXPECT_TRUE(icons->isVisible());
    EXPECT_EQ(PageModeShop, icons->mode());
    // The second page does not exist until its tab is clicked, so opening the store costs one
    // request and not two.
    EXPECT_EQ(nullptr, store->madePage(2));
    EXPECT_TRUE(f.rb1->isChecked());

    journal->seen.clear();
    clickTab(f.rb1);
    EXPECT_TRUE(requests().empty()) << "the current tab does nothing";
    EXPECT_TRUE(icons->isVisible());

    clickTab(f.rb2);
    EXPECT_EQ(Lines{"RequestAllGoods"}, requests());
    auto* messagers = static_cast<CWidgetMessagerStore*>(store->madePage(2));
    ASSERT_NE(nullptr, messagers);
    EXPECT_TRUE(messagers->isVisible());
    EXPECT_FALSE(icons->isVisible());
    EXPECT_EQ(PageModeShop, messagers->mode());
    EXPECT_TRUE(f.rb2->isChecked());

    journal->seen.clear();
    clickTab(f.rb1);
    clickTab(f.rb2);
    EXPECT_TRUE(requests().empty()) << "visited since the store's reset: no reset again";
    EXPECT_EQ(messagers, store->madePage(2));

    // A store reset goes back to the first tab and forgets which tabs were visited. It resets the
    // icon page at once and leaves the messager page for its next visit, where the page made
    // earlier is reset again.
    store->reset();
    EXPECT_EQ(Lines{"RequestStoreData(1,3,4711)"}, requests());
    EXPECT_EQ(1, store->currentTab());
    EXPECT_TRUE(f.rb1->isChecked());
    EXPECT_FALSE(messagers->isVisible());
    clickTab(f.rb2);
    // The journal was not cleared after the store's reset, so the first line is from the reset and
    // the second from the tab click.
    EXPECT_EQ((Lines{"RequestStoreData(1,3,4711)", "RequestAllGoods"}), requests());
}

// The current tab does nothing when clicked, but a store reset must still hide, reset and show the
// page that is already in front.
TEST_F(DecorateStore, ASecondResetOnTheIconsTabShowsItAgainFreshlyReset)
{
    auto* icons = static_cast<CWidgetPortraitStore*>(store->madePage(1));
    StoreDataChangedSignal();
    CWWidgetSortBar* bar = icons->form().bar;
    // The sort key is moved away from its default so that the reset has something to restore.
    clickCentre(bar->form().gold);
    ASSERT_EQ(SortByGold, bar->currentKey());
    // Visiting the second tab makes the messager page exist, which lets the last check prove that
    // the store's reset does not reset it too.
    clickTab(store->form().rb2);
    clickTab(store->form().rb1);
    ShowCounter counter;
    // Installed after the tab clicks, whose own hides and shows would otherwise be counted.
    icons->installEventFilter(&counter);
    journal->seen.clear();
    store->reset();
    EXPECT_EQ(1, counter.hides);
    EXPECT_EQ(1, counter.shows);
    EXPECT_EQ(SortByDate, bar->currentKey());
    EXPECT_TRUE(cards(icons).empty()) << "cleared until the answer";
    EXPECT_EQ(Lines{"RequestStoreData(1,3,4711)"}, requests()) << "the messager page waits for its tab";
    // The page lives until TearDown while the counter is a local, so the filter comes off before
    // the counter goes.
    icons->removeEventFilter(&counter);
}

// The first part holds the offered state, with both tabs hidden and their pages never made. The
// second shows the tabs by hand to reach the pages behind them.
TEST_F(DecorateStore, ObserverAndProvokesAreNeverOfferedAndShowAnEmptyGrid)
{
    const auto& f = store->form();
    EXPECT_TRUE(f.rb2->isVisibleTo(store));
    EXPECT_FALSE(f.rb3->isVisibleTo(store));
    EXPECT_FALSE(f.rb4->isVisibleTo(store));
    EXPECT_EQ(QRect(72, 0, 1180, 35), f.right->geometry());

    journal->seen.clear();
    // A click where their tabs would stand reaches neither.
    for (QRadioButton* tab : {f.rb3, f.rb4})
        clickOn(tab->parentWidget(), tab->geometry().center());
    // The clicks went to the tabs' parent at the places the tabs occupy, since a hidden widget
    // receives no mouse input, and no page was made.
    EXPECT_EQ(nullptr, store->madePage(3));
    EXPECT_EQ(nullptr, store->madePage(4));
    EXPECT_TRUE(store->madePage(1)->isVisible());

    // Were the tabs offered, their pages would show an empty grid.
    f.rb3->show();
    f.rb4->show();
    clickTab(f.rb3);
    // qobject_cast checks the page's real class, so a tab wired to another page gives null here
    // and stops the test.
    auto* observer = qobject_cast<CWidgetObserverStore*>(store->madePage(3));
    ASSERT_NE(nullptr, observer);
    EXPECT_TRUE(observer->isVisible());
    EXPECT_FALSE(store->madePage(1)->isVisible());
    CWWidgetSortBar* bar = observer->form().bar;
    EXPECT_TRUE(bar->form().alph->isVisibleTo(bar));
    EXPECT_FALSE(bar->form().notown->isVisibleTo(bar));
    // Sorting an empty list is tried with two keys; it must neither add rows nor send a request.
    clickCentre(bar->form().gold);
    clickCentre(bar->form().alph);
    EXPECT_EQ(0, observer->form().tab->rowCount());
    EXPECT_TRUE(requests().empty());

    clickTab(f.rb4);
    auto* provokes = qobject_cast<CWidgetProvokesStore*>(store->madePage(4));
    ASSERT_NE(nullptr, provokes);
    EXPECT_TRUE(provokes->isVisible());
    EXPECT_FALSE(observer->isVisible());
    EXPECT_EQ(0, provokes->form().tab->rowCount());
}

// ---- collection mode through the shop's page slots --------------------------------------------

// What the player data does with a slot of its own: the page made there, then setMode(3) and
// reset(), shown, and the store's answer.
class StoreCollectionMode : public DecorationFixture
{
protected:
    void SetUp() override
    {
        DecorationFixture::SetUp();
        // The host is shown before the slot makes a page in it. A child added to a visible parent
        // stays hidden, which is why bringForward has to call show().
        showHost(QSize(1180, 574));
        // The slot is given the position and the parent for its page: what it makes appears at (0,
        // 53) in the host.
        slot = ShopPageSlot(0, 53, host.get());
    }
    // The cast from QWidget is unchecked, so only pages derived from CWidgetProductListBase may be
    // passed.
    void bringForward(QWidget* page)
    {
        auto* list = static_cast<CWidgetProductListBase*>(page);
        list->setMode(PageModeUsable);
        // The mode is set before the reset here, the reverse of openPage, so a reset has to leave
        // the mode as it is.
        list->reset();
        list->show();
        StoreDataChangedSignal();
        window_test::settle();
    }
    ShopPageSlot slot;
};

TEST_F(StoreCollectionMode, TheHeroStoreListsTheUsableHeroesAsProficiencyCards)
{
    // Each hero gets one mark, so each way of being usable is tried by itself: owned, privilege
    // and granted. Being on sale is not one of them, and Hero_S08 stays out.
    product("Hero_S02")->setOwned(true);
    product("Hero_S04")->setPrivilege(true);
    product("Hero_S06")->setGranted(true);
    product("Hero_S08")->setOnSale(true);
    CWWidgetHeroStore* heroes = slot.getHeroStorePage();
    EXPECT_EQ(heroes, slot.getHeroStorePage()) << "made once";
    EXPECT_EQ(QPoint(0, 53), heroes->pos());
    bringForward(heroes);
    Lines keys;
    for (const IProduct* p : heroes->shownList())
        keys.push_back(p->key());
    // Sorted because the test asks which heroes are listed, not in what order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ((Lines{"Hero_S02", "Hero_S04", "Hero_S06"}), keys);
    EXPECT_NE(nullptr, qobject_cast<CWWidgetHeroProficiency*>(heroes->form().heroes->cellWidget(0, 0)));
    CWWidgetSortBar* bar = heroes->form().sort;
    // A collection sells nothing, so the keys for price and ownership are hidden while the date
    // key stays.
    EXPECT_FALSE(bar->form().gold->isVisibleTo(bar));
    EXPECT_FALSE(bar->form().notown->isVisibleTo(bar));
    EXPECT_TRUE(bar->form().date->isVisibleTo(bar));
}

TEST_F(StoreCollectionMode, TheSkinStoreListsTheUsableSkins)
{
    // Owned and granted skins are usable; Basil1, which is merely on sale, must not be listed.
    skin("Amber1")->setOwned(true);
    skin("Cedar2")->setGranted(true);
    skin("Basil1")->setOnSale(true);
    CWWidgetSkinStore* skins = slot.getSkinStorePage();
    bringForward(skins);
    Lines keys;
    for (const IProduct* p : skins->shownList())
        keys.push_back(p->key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ((Lines{"Amber1", "Cedar2"}), keys);
    CWWidgetSortBar* bar = skins->form().sort;
    EXPECT_FALSE(bar->form().gold->isVisibleTo(bar));
    EXPECT_FALSE(bar->form().notown->isVisibleTo(bar));
}

TEST_F(StoreCollectionMode, TheDecorationStorePassesTheModeToBothTabs)
{
    QWidget* page = slot.getDecorateStorePage();
    ASSERT_NE(nullptr, page);
    // Both accessors give the same widget, so the caller may use either without making a second
    // store.
    EXPECT_EQ(page, slot.getDecorateStore());
    EXPECT_EQ(QPoint(0, 53), page->pos());
    bringForward(page);
    auto* store = static_cast<CWWidgetDecorateStore*>(page);
    auto* icons = static_cast<CWidgetPortraitStore*>(store->madePage(1));
    ASSERT_NE(nullptr, icons);
    EXPECT_EQ(PageModeUsable, icons->mode());
    // The same 14 as on the icon page alone: the twelve odd icons by privilege, the owned 6 and
    // the granted 8.
    EXPECT_EQ(14u, cards(icons).size());
    EXPECT_EQ(icon(5), framed(icons));
    journal->seen.clear();
    clickCard(icons, icon(11));
    EXPECT_EQ(Lines{"UseIcon(Icon_D11)"}, requests());

    // This tab is visited for the first time after the mode was set, so the store must hand its
    // mode on to a page it makes later.
    clickOn(store->form().rb2, storetest::indicatorCentre(store->form().rb2));
    auto* messagers = static_cast<CWidgetMessagerStore*>(store->madePage(2));
    ASSERT_NE(nullptr, messagers);
    EXPECT_EQ(PageModeUsable, messagers->mode());
    StoreDataChangedSignal();
    EXPECT_EQ(messager("0"), framed(messagers));

    // The shop's own decoration store stays in shop mode.
    CWWidgetShop shop;
    // The shop is a local with page slots of its own, and it is destroyed at the end of the test,
    // before TearDown ends the services.
    shop.resize(1180, 570);
    ASSERT_TRUE(window_test::showExposed(shop));
    window_test::clickWidget(shop.form().pbtn[3], storetest::indicatorCentre(shop.form().pbtn[3]));
    ASSERT_NE(nullptr, shop.pageSlot(4).page);
    auto* shopStore = static_cast<CWWidgetDecorateStore*>(shop.pageSlot(4).page);
    // The mode belongs to one store object: setting the slot's store to usable leaves the store
    // made by the shop in shop mode.
    EXPECT_EQ(PageModeShop, shopStore->madePage(1)->mode());
}

} // namespace
