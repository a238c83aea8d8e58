#include "View/ViewHeroPickWindow.h"

#include "Controllers/UISignals.h"
#include "LobbyUI.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Shell/SingleInstanceGuard.h"
#include "Sound/SoundManager.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UiMsg.h"
#include "View/ViewLayer.h"
#include "View/ViewManager.h"

#include <boost/bind/bind.hpp>

using namespace boost::placeholders;

namespace {

ViewManager* views(const boost::shared_ptr<LobbyUI>& ui)
{
    return ui && ui->mainForm_ ? ui->mainForm_->viewManager() : nullptr;
}

} // namespace

ViewHeroPickWindow::ViewHeroPickWindow()
    : QWidget(nullptr)
{
    personalInfo_ = UiMsg::PersonalInfo_Return_Notify.connect(
        boost::bind(&ViewHeroPickWindow::onPersonalInfoReturned, this, _1, _2));
}

void ViewHeroPickWindow::reserved()
{
}

// The hero-pick page and its strategy chat are not part of the main pages yet: the page
// operations below have nothing to reach until they are.
void ViewHeroPickWindow::setPlayerIdentity(int, int, const std::string&, const std::string&, int)
{
}

void ViewHeroPickWindow::setCountDown(int, bool)
{
}

void ViewHeroPickWindow::finishSelection()
{
}

void ViewHeroPickWindow::updatePlayerHero(int, std::string, std::string, int)
{
}

void ViewHeroPickWindow::confirmPlayerHero(int)
{
}

void ViewHeroPickWindow::setTeamProficiency(boost::shared_ptr<void>)
{
}

void ViewHeroPickWindow::setPlayerProficiency(std::string, std::string)
{
}

void ViewHeroPickWindow::enterHeroPick(unsigned int lobbyMode, std::wstring)
{
    lobbyMode_ = lobbyMode;
    SingletonT<SingleInstanceGuard>::getInstance()->bringToFront();
    UISignals::instance()->closeTeamHint();
    requestEntry();
}

void ViewHeroPickWindow::showPlayerChat(int, std::string)
{
}

void ViewHeroPickWindow::appendStrategyMessage(std::string, std::string)
{
}

void ViewHeroPickWindow::closeReadyTimer()
{
    const boost::shared_ptr<LobbyUI> ui = getLobbyUI();
    if (ViewManager* v = views(ui))
        if (ViewLayer* timer = v->getLayer(ViewManager::HeroPickReadyTimer))
            timer->closeLayer();
}

void ViewHeroPickWindow::cancelPendingEntry()
{
    pendingEntry_ = false;
}

void ViewHeroPickWindow::requestEntry()
{
    pendingEntry_ = true;
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->requestPersonalInfo();
}

void ViewHeroPickWindow::onPersonalInfoReturned(bool, int)
{
    if (!pendingEntry_)
        return;
    pendingEntry_ = false;
    SoundManager::instance()->playSoundByKey("match_found");
    const boost::shared_ptr<LobbyUI> ui = getLobbyUI();
    if (ui && ui->mainForm_) {
        ui->mainForm_->leaveForHeroPick();
        ui->mainForm_->closeLobbyOverlays();
    }
    SoundManager::instance()->playBackgroundLoop("lobby_background");
}
