/*
 * Sets up and tears down the singletons that store screens read, and turns test calls into window
 * input. SetUp builds them in dependency order and TearDown removes the widgets before the
 * services behind them. withMainWindow is an optional second stage that must run before mainDialog
 * or showMainWindow. Clicks and keys go to the host's window, so showHost has to come first. The
 * input helpers let posted work settle, so a test can check the result right after the call.
 */
#include "StoreScreensSupport.h"

#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"
#include "UI/Window/FrmLobbyMain.h"
#include "View/ViewMainWindow.h"
#include "SingletonT.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UILogic.h"

#include <boost/thread/thread.hpp>

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace storetest {

// The style computes the indicator's rectangle from the tab's current state and size, so the point
// is in the tab's own coordinates and holds only until the next resize.
QPoint indicatorCentre(QRadioButton* tab)
{
    QStyleOptionButton opt;
    opt.initFrom(tab);
    return tab->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, tab).center();
}

void ScreenFixture::SetUp()
{
    resetProducts();
    DataPool::LogicState::allocateRecords();
    // chatState_ can be written only after allocateRecords has made the records.
    DataPool::LogicState::chatState_->accountId = "4711";
    SingletonT<UILogic>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    // Drops any service an earlier test left, so getInstance() below builds a fresh one. Its links
    // point into this fixture's services member, which is why TearDown destroys it again.
    StoreDataService::destroyInstance();
    StoreDataService::getInstance()->setServiceLinks(services.links());
    journal.reset(new Journal());
    host.reset(new QWidget());
}

void ScreenFixture::withMainWindow()
{
    createLobbyUI();
    // Tells TearDown that there is a lobby UI to release.
    lobbyUi_ = true;
    FrameParts* ui = FrameHost::installedParts();
    ui->mainWindowView_.reset(new ViewMainWindow());
    SingletonT<UILogic>::getInstance()->setWindows(nullptr, ui->mainWindowView_, nullptr, nullptr);
    ui->mainForm_.reset(new FrmLobbyMain());
}

CWWidgetPurchaseDialog* ScreenFixture::mainDialog()
{
    return FrameHost::installedParts()->mainForm_->getPurchaseDialog();
}

// A failed ASSERT in a helper returns from the helper only; the calling test runs on unless it
// checks for fatal failures.
void ScreenFixture::showMainWindow()
{
    ASSERT_TRUE(window_test::showExposed(*FrameHost::installedParts()->mainForm_));
}

void ScreenFixture::TearDown()
{
    host.reset();
    if (lobbyUi_) {
        // UILogic lets go of the main window view before the lobby UI that holds it is released.
        SingletonT<UILogic>::getInstance()->setWindows(nullptr, nullptr, nullptr, nullptr);
        releaseLobbyUI();
    }
    journal.reset();
    StoreDataService::destroyInstance();
    SingletonT<UILogic>::destroy();
    DataPool::LogicState::releaseSessionRecords();
}

void ScreenFixture::showHost(QSize size)
{
    host->resize(size);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    window_test::settle();
}

void ScreenFixture::clickOn(QWidget* w, QPoint local)
{
    // The view places its cell widgets in posted work: the player sees the grid before clicking.
    window_test::settle();
    // The point is mapped to the window only after settling, when the widget has its final place.
    window_test::clickAt(host.get(), window_test::inWindow(w, local));
    window_test::settle();
}

void ScreenFixture::pressOn(QWidget* w, QPoint local, Qt::MouseButton button)
{
    window_test::settle();
    // Computed once, so the release lands on the same window point even if the press moves the
    // widget.
    const QPoint at = window_test::inWindow(w, local);
    QTest::mousePress(host->windowHandle(), button, Qt::NoModifier, at);
    QTest::mouseRelease(host->windowHandle(), button, Qt::NoModifier, at);
    window_test::settle();
}

// Each character is sent as Latin-1; one outside that range would become a zero character.
void ScreenFixture::typeText(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(host->windowHandle(), c.toLatin1());
    window_test::settle();
}

void ScreenFixture::setBalance(int gold, int cash)
{
    StoreDataService::getInstance()->setBalance(gold, cash);
}

IProduct* ScreenFixture::product(const std::string& key)
{
    return StoreDataService::getInstance()->findProduct(key);
}

// Walks each hero's skin chain from its default skin and returns the first exact key match, or
// null if there is none.
IProduct* ScreenFixture::skin(const std::string& key)
{
    for (IProduct* hero : *StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero)) {
        for (SkinProduct* s = static_cast<HeroProduct*>(hero)->defaultSkin(); s; s = s->nextSkin()) {
            if (s->key() == key)
                return s;
        }
    }
    return nullptr;
}

std::vector<std::string> ScreenFixture::seen(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : journal->seen) {
        // A line shorter than the prefix never matches, and an empty prefix returns the whole
        // journal in order.
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    }
    return out;
}

} // namespace storetest
