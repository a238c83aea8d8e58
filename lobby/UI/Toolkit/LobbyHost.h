#pragma once
// What the screens and the toolkit's widgets take from the main window and the UI bridge: the parent
// for their pop-ups, the main window's place on the desktop, the shared dialogs they open, and the
// bridge's window slot objects. The frame implements it; screens never see the frame itself.
#include <QPoint>
#include <QRect>

class QWidget;
class IProduct;
class CWAnimatedProductReward;
class SlotsMainWindow;
class SlotsChatWindow;
class SlotsHeroPickWindow;
class SlotsMatchWindow;

// Lives on the GUI thread, as the widgets that ask for it.
class LobbyHost
{
public:
    virtual ~LobbyHost();

    // The host the front object installed while it lives; null removes it. A host that goes
    // removes itself.
    static void install(LobbyHost* host);
    // The installed host; null without one, as for a screen made alone, which then does without.
    static LobbyHost* installed();

    // The main window: the parent of the pop-ups the screens make; null while there is none.
    virtual QWidget* mainWindow() const = 0;
    // A point of the main window on the desktop; without a main window the point as it is.
    QPoint mainWindowToGlobal(const QPoint& point) const;
    // The main window's rectangle on the desktop; a null rectangle without a main window.
    QRect mainWindowGlobalRect() const;

    // Opens the main window's purchase dialog for the product; owner (may be null) is the page
    // the purchase was asked from, told when it ends. Nothing happens without a main window.
    virtual void openPurchaseDialog(const IProduct* product, QWidget* owner, bool checkHeroOwned) = 0;
    // The store pages a screen may show in its own tabs, the same pages as the shop's.
    enum class StorePage { Heroes, Skins, Decorations };
    // A new store page of that kind in parent, which owns it as any child; null where the host
    // has no store.
    virtual QWidget* makeStorePage(StorePage kind, QWidget* parent) = 0;
    // The product reward the hall plays after a game; null while there is none.
    virtual CWAnimatedProductReward* productRewardAnimation() const = 0;
    // The pop-ups held back while a sequence played may show now.
    virtual void releaseHeldPopups() = 0;

    // The bridge's window slot objects: the widgets' way to the window controllers.
    virtual SlotsMainWindow& mainWindowSlots() = 0;
    virtual SlotsChatWindow& chatWindowSlots() = 0;
    virtual SlotsHeroPickWindow& heroPickWindowSlots() = 0;
    virtual SlotsMatchWindow& matchWindowSlots() = 0;

protected:
    LobbyHost() = default;
    LobbyHost(const LobbyHost&) = delete;
    LobbyHost& operator=(const LobbyHost&) = delete;
};
