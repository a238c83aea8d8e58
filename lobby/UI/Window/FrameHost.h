#pragma once
// The host the screens reach through the toolkit's LobbyHost: the main window the frame's parts
// hold at the time of asking (tests and start-up set it after the screens' bridge exists) and the
// front object's window slot objects. The frame reaches the front object's parts through it too.
#include "UI/Toolkit/LobbyHost.h"

struct FrameParts;

class FrameHost : public LobbyHost
{
public:
    explicit FrameHost(FrameParts& parts) : ui_(parts) {}

    // The parts of the front object whose host is installed (LobbyHost::installed); null while
    // none is, as before the front object is made and once it goes.
    static FrameParts* installedParts();

    QWidget* mainWindow() const override;
    void openPurchaseDialog(const IProduct* product, QWidget* owner, bool checkHeroOwned) override;
    QWidget* makeStorePage(StorePage kind, QWidget* parent) override;
    CWAnimatedProductReward* productRewardAnimation() const override;
    void releaseHeldPopups() override;
    SlotsMainWindow& mainWindowSlots() override;
    SlotsChatWindow& chatWindowSlots() override;
    SlotsHeroPickWindow& heroPickWindowSlots() override;
    SlotsMatchWindow& matchWindowSlots() override;

private:
    FrameParts& ui_;
};
