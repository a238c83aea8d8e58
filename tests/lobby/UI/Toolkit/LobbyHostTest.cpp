/*
 * Checks which LobbyHost is installed at a given moment and how a host answers for the main
 * window's place on screen. The installed host is state shared by the whole program, so the
 * fixture saves it, clears it and puts it back around each test. Two tests use small hosts built
 * here, which answer with themselves or with no window. The last one goes through the real front
 * object: creating it installs a host, its main form comes and goes behind that host, and
 * releasing it removes the host again.
 */
#include "UI/Toolkit/LobbyHost.h"

#include "Controllers/SlotsChatWindow.h"
#include "Controllers/SlotsHeroPickWindow.h"
#include "Controllers/SlotsMainWindow.h"
#include "Controllers/SlotsMatchWindow.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"
#include "UI/Window/FrmLobbyMain.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A host of a test world, a window of its own.
class HostWindow : public QWidget, public LobbyHost
{
public:
    // The interface has a const method hand out a window that can be changed, hence the cast on
    // the host itself.
    QWidget* mainWindow() const override { return const_cast<HostWindow*>(this); }
    void openPurchaseDialog(const IProduct*, QWidget*, bool) override {}
    QWidget* makeStorePage(StorePage, QWidget*) override { return nullptr; }
    CWAnimatedProductReward* productRewardAnimation() const override { return nullptr; }
    void releaseHeldPopups() override {}
    SlotsMainWindow& mainWindowSlots() override { return main_; }
    SlotsChatWindow& chatWindowSlots() override { return chat_; }
    SlotsHeroPickWindow& heroPickWindowSlots() override { return heroPick_; }
    SlotsMatchWindow& matchWindowSlots() override { return match_; }

private:
    SlotsMainWindow main_;
    SlotsChatWindow chat_;
    SlotsHeroPickWindow heroPick_;
    SlotsMatchWindow match_;
};

class LobbyHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old host must be read before the slot is cleared, or TearDown would have nothing to
        // restore.
        saved_ = LobbyHost::installed();
        LobbyHost::install(nullptr);
    }
    // GoogleTest runs this even when a failed ASSERT ends the test body early, so a host local to
    // a test is not left installed for the next one.
    void TearDown() override { LobbyHost::install(saved_); }

private:
    LobbyHost* saved_ = nullptr;
};

TEST_F(LobbyHostTest, AHostThatGoesIsNoLongerInstalled)
{
    HostWindow kept;
    {
        // The inner scope ends this host's life while it is still installed; its destruction alone
        // must clear the pointer, with no call to install(nullptr).
        HostWindow gone;
        LobbyHost::install(&gone);
        EXPECT_EQ(LobbyHost::installed(), &gone);
    }
    EXPECT_EQ(LobbyHost::installed(), nullptr);

    LobbyHost::install(&kept);
    {
        HostWindow other; // never installed: its going leaves the installed host alone
    }
    EXPECT_EQ(LobbyHost::installed(), &kept);
    EXPECT_EQ(FrameHost::installedParts(), nullptr) << "a host of the test's own has no front object behind it";
}

TEST_F(LobbyHostTest, TheMainWindowsPlaceWithAndWithoutOne)
{
    // Overrides just the window, so the answers below come from the base class's handling of a
    // null main window: points pass through unchanged and the rectangle is null.
    struct NoWindow : HostWindow
    {
        QWidget* mainWindow() const override { return nullptr; }
    } none;
    EXPECT_EQ(none.mainWindowToGlobal(QPoint(7, 9)), QPoint(7, 9));
    EXPECT_TRUE(none.mainWindowGlobalRect().isNull());

    HostWindow window;
    window.setGeometry(40, 30, 300, 200);
    // The expected place is asked from the window itself, so the test does not rely on the
    // platform putting it exactly at 40, 30.
    EXPECT_EQ(window.mainWindowGlobalRect(), QRect(window.mapToGlobal(QPoint(0, 0)), QSize(300, 200)));
    EXPECT_EQ(window.mainWindowToGlobal(QPoint(5, 6)), window.mapToGlobal(QPoint(5, 6)));
}

// The front object installs the screens' host while it lives: its window slot objects, and the main
// window it holds at the time of asking.
TEST_F(LobbyHostTest, TheFrontObjectIsTheHostWhileItLives)
{
    LobbyUI* ui = &createLobbyUI(); // not owned: releasing must end it
    LobbyHost* host = LobbyHost::installed();
    ASSERT_NE(host, nullptr);
    // Addresses are compared, so the host must hand out the front object's own slot objects, not
    // equal ones.
    EXPECT_EQ(&host->mainWindowSlots(), &ui->slotsMainWindow_);
    EXPECT_EQ(&host->chatWindowSlots(), &ui->slotsChatWindow_);
    EXPECT_EQ(&host->heroPickWindowSlots(), &ui->slotsHeroPickWindow_);
    EXPECT_EQ(&host->matchWindowSlots(), &ui->slotsMatchWindow_);
    EXPECT_EQ(host->mainWindow(), nullptr);
    EXPECT_EQ(host->productRewardAnimation(), nullptr);
    host->openPurchaseDialog(nullptr, nullptr, true); // no main window: nothing happens

    // The host pointer was taken before this form existed. It must still find the form, so the
    // window has to be looked up at each call and not remembered.
    ui->mainForm_.reset(new FrmLobbyMain());
    ui->mainForm_->move(40, 30);
    EXPECT_EQ(host->mainWindow(), ui->mainForm_.get());
    EXPECT_EQ(host->mainWindowGlobalRect(), QRect(40, 30, FrmLobbyMain::kWidth, FrmLobbyMain::kHeight));
    EXPECT_NE(host->productRewardAnimation(), nullptr);
    // Destroying the form leaves the host installed, and it must answer null again instead of
    // keeping a dangling pointer.
    ui->mainForm_.reset();
    EXPECT_EQ(host->mainWindow(), nullptr);

    // Neither ui nor host may be used after this call, so the check goes through the static
    // lookup.
    releaseLobbyUI();
    EXPECT_EQ(LobbyHost::installed(), nullptr) << "the host went with the front object";
}

} // namespace
