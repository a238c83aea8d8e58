#pragma once
// The store screens' test world: the store's products fresh for each test, the program's store
// data service with balances set through it, a journal of the bus, and a shown top-level host
// the screens sit in, so that clicks and keys reach them as a player's would.
#include "StoreTestSupport.h"
#include "../../View/WindowTestSupport.h"

#include "Products/IProduct.h"

#include <QTest>
#include <QWidget>

class CWWidgetPurchaseDialog;
class QRadioButton;

#include <memory>
#include <string>

namespace storetest {

// Where a player clicks a tab drawn as its radio indicator: the middle of the image.
QPoint indicatorCentre(QRadioButton* tab);

class ScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The lobby UI with its main window (not shown) and the main-window adapter, so a store page
    // reaches the window's purchase dialog and a purchase result reaches it through the UI bridge.
    void withMainWindow();
    CWWidgetPurchaseDialog* mainDialog();
    // Shows that main window (offscreen), so its dialog's buttons take real clicks.
    void showMainWindow();
    // Shows the host at the size and waits until it can take input.
    void showHost(QSize size);
    // A left click at a point of a widget, sent to the host's window.
    void clickOn(QWidget* w, QPoint local);
    void clickCentre(QWidget* w) { clickOn(w, w->rect().center()); }
    void pressOn(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton);
    // Typed into the window's focus widget, key by key.
    void typeText(const QString& text);
    void setBalance(int gold, int cash);
    IProduct* product(const std::string& key);
    // The skin of that key on any hero's chain.
    IProduct* skin(const std::string& key);
    // The journal lines that start with prefix.
    std::vector<std::string> seen(const std::string& prefix) const;

    FakeServices services;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<QWidget> host;
    bool lobbyUi_ = false;
};

} // namespace storetest
