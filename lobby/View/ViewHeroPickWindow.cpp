/*
 * Carries hero-pick events from the controller to the hero-pick page and the strategy chat, and
 * runs the entry into the hero pick in two steps. Each forwarding method looks the page up anew
 * through the installed frame parts and drops the event when there is no page, so no widget
 * pointer is kept between calls. Entry starts in enterHeroPick, which resets the page and sets
 * pendingEntry_; the next personal-info notice clears that flag and moves the main window over.
 * cancelPendingEntry breaks this chain in between.
 */
#include "View/ViewHeroPickWindow.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Shell/SingleInstanceGuard.h"
#include "Sound/SoundManager.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "UI/HeroPick/CWWidgetHeroSettings.h"
#include "UI/HeroPick/CWWidgetStrategyChat.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UiMsg.h"
#include "Controllers/ViewLayer.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"
#include "View/ViewManager.h"

#include <boost/bind/bind.hpp>

using namespace boost::placeholders;

namespace {

// Null when no frame parts are installed or they have no main form; pageOf and chatOf pass that
// null on, so callers need just one check.
ViewManager* views(const FrameParts* ui)
{
    return ui && ui->mainForm_ ? ui->mainForm_->viewManager() : nullptr;
}

CWWidgetHeroPresentation* pageOf(const FrameParts* ui)
{
    ViewManager* v = views(ui);
    return v ? v->heroPresentation() : nullptr;
}

CWWidgetStrategyChat* chatOf(const FrameParts* ui)
{
    ViewManager* v = views(ui);
    return v ? v->strategyChat() : nullptr;
}

} // namespace

ViewHeroPickWindow::ViewHeroPickWindow()
    : QWidget(nullptr)
{
    // The callback holds a raw this; personalInfo_ is a scoped connection, so it is cut when this
    // object is destroyed and no later notice can reach it.
    personalInfo_ = UiMsg::PersonalInfo_Return_Notify.connect(
        boost::bind(&ViewHeroPickWindow::onPersonalInfoReturned, this, _1, _2));
}

void ViewHeroPickWindow::reserved()
{
}

void ViewHeroPickWindow::setPlayerIdentity(int slot, int medalLevel, const std::string& nickname,
                                           const std::string& iconId, int praiseCount)
{
    FrameParts* ui = FrameHost::installedParts();
    CWWidgetHeroPresentation* page = pageOf(ui);
    if (!page)
        return;
    UserIdentifierInfo info;
    info.setNickname(nickname.c_str()).setIconId(iconId.c_str()).setMedalLevel(medalLevel).setPraiseCount(praiseCount);
    page->setPlayerIdentity(slot, info);
}

void ViewHeroPickWindow::setCountDown(int seconds, bool withSound)
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->settingsBar()->setCountDown(seconds, withSound);
}

void ViewHeroPickWindow::finishSelection()
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->refreshPickState();
}

void ViewHeroPickWindow::updatePlayerHero(int slot, std::string hero, std::string previousHero, int)
{
    FrameParts* ui = FrameHost::installedParts();
    CWWidgetHeroPresentation* page = pageOf(ui);
    if (!page)
        return;
    // The page counts rows within one team, so the lobby-wide slot is folded: slot TeamSlots + 1
    // becomes row 1.
    page->setPlayerHero(slot % Data::HeroPickingStructure::TeamSlots, hero);
    // The state pointer is loaded atomically into a local copy, which keeps the structure alive
    // for this call even if the shared pointer is replaced meanwhile.
    const boost::shared_ptr<Data::HeroPickingStructure> state =
        boost::atomic_load(&DataPool::LogicState::heropickingState_);
    // Compares the unfolded slot, so a player of the other team in the same row is not taken for
    // the own player. With no state yet, everybody is handled as another player.
    const bool own = state && slot == state->ownSlotIndex();
    const bool changed = hero != previousHero;
    // Unlocked before anything is locked: a player moving between heroes frees the old one first.
    if (changed)
        page->unlockHeroCard(previousHero);
    // The own pick moves the selection, and the large hero view is redone just for a real change;
    // a repeated notice with the same hero still reaches selectHero. Another player's pick locks
    // the card instead.
    if (own) {
        page->selectHero(previousHero, hero);
        if (changed)
            page->showSelectedHero();
    } else {
        page->lockHeroCard(hero);
        page->onHeroConfirmed(hero);
    }
}

void ViewHeroPickWindow::confirmPlayerHero(int slot)
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->setPlayerSelected(slot);
}

void ViewHeroPickWindow::setTeamProficiency(boost::shared_ptr<void> list)
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->setTeamProficiency(list);
}

void ViewHeroPickWindow::setPlayerProficiency(std::string player, std::string value)
{
    // The controller hands on (account id, hero key); the page takes the hero first.
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->setPlayerProficiency(value, player);
}

void ViewHeroPickWindow::enterHeroPick(unsigned int lobbyMode, std::wstring gameArguments)
{
    lobbyMode_ = lobbyMode;
    SingletonT<SingleInstanceGuard>::getInstance()->bringToFront();
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->resetPage(static_cast<int>(lobbyMode), gameArguments);
    UISignals::instance()->closeTeamHint();
    if (CWWidgetStrategyChat* chat = chatOf(ui)) {
        // Strategy chat belongs to modes 0 and 2: there it is shown and emptied of the previous
        // pick's messages. Mode 1, for example, hides it.
        if (lobbyMode == 0 || lobbyMode == 2) {
            chat->show();
            chat->clear();
        } else {
            chat->hide();
        }
    }
    // Comes last, so the page and chat are already reset when the answer switches the window over.
    requestEntry();
}

void ViewHeroPickWindow::showPlayerChat(int teamSlot, std::string text)
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetHeroPresentation* page = pageOf(ui))
        page->showPlayerMessage(teamSlot, text);
}

void ViewHeroPickWindow::appendStrategyMessage(std::string nickname, std::string text)
{
    FrameParts* ui = FrameHost::installedParts();
    if (CWWidgetStrategyChat* chat = chatOf(ui))
        chat->appendMessage(nickname, text);
}

void ViewHeroPickWindow::closeReadyTimer()
{
    FrameParts* ui = FrameHost::installedParts();
    // Both lookups may give null; then there is no timer to close and the call does nothing.
    if (ViewManager* v = views(ui))
        if (ViewLayer* timer = v->getLayer(ViewManager::HeroPickReadyTimer))
            timer->closeLayer();
}

void ViewHeroPickWindow::cancelPendingEntry()
{
    // Drops the wait only. The request already sent is not recalled; its answer finds the flag
    // cleared and is ignored.
    pendingEntry_ = false;
}

void ViewHeroPickWindow::requestEntry()
{
    // Set before the request goes out, so even an answer delivered during the call would be
    // accepted. Without the service the flag stays set, and the next personal-info notice from
    // elsewhere completes the entry.
    pendingEntry_ = true;
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->requestPersonalInfo();
}

void ViewHeroPickWindow::onPersonalInfoReturned(bool, int)
{
    // The notice is a general one and can come when no hero pick is waiting; without this check it
    // would pull the user out of the lobby.
    if (!pendingEntry_)
        return;
    // Cleared first, so a second notice does not play the sound and switch the window again.
    pendingEntry_ = false;
    SoundManager::instance()->playSoundByKey("match_found");
    FrameParts* ui = FrameHost::installedParts();
    if (ui && ui->mainForm_) {
        ui->mainForm_->leaveForHeroPick();
        ui->mainForm_->closeLobbyOverlays();
    }
    SoundManager::instance()->playBackgroundLoop("lobby_background");
}
