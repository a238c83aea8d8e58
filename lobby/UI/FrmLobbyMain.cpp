#include "UI/FrmLobbyMain.h"

#include "Controllers/UISignals.h"
#include "UI/CWExperienceTooltip.h"
#include "UI/CWHeroProficiencyTips.h"
#include "UI/CWHeroSkillTips.h"
#include "UI/HeroProfStructure.h"
#include "UiMsg.h"
#include "View/ViewManager.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

using namespace boost::placeholders;

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>

FrmLobbyMain::FrmLobbyMain(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName("FrmLobbyMain");
    setFixedSize(1280, 730);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1e, 0x24, 0x30));
    setPalette(pal);
    viewManager_.reset(new ViewManager(this));
    // The error dialogs join with the window's pages; until then the failure is at least in the log.
    connections_.emplace_back(UiMsg::Fatal_Error_Notify.connect(boost::bind(&FrmLobbyMain::onFatalError, this, _1)));
    connections_.emplace_back(
        UiMsg::Fatal_Http_Error_Notify.connect(boost::bind(&FrmLobbyMain::onFatalHttpError, this, _1, _2, _3)));
    connections_.emplace_back(UiMsg::Global_Error_Notify.connect(boost::bind(&FrmLobbyMain::onGlobalError, this, _1)));

    // Qt connections end with this window.
    UISignals* hub = UISignals::instance();
    connect(hub, &UISignals::showHeroProficiencyTipSig, this, &FrmLobbyMain::showHeroProfTips);
    connect(hub, &UISignals::hideHeroProficiencyTipSig, this, &FrmLobbyMain::hideHeroProfTips);
    connect(hub, &UISignals::showHeroSkillTipSig, this, &FrmLobbyMain::showHeroSkillTips);
    connect(hub, &UISignals::hideHeroSkillTipSig, this, &FrmLobbyMain::hideHeroSkillTips);
}

FrmLobbyMain::~FrmLobbyMain()
{
    CWExperienceTooltip::destroyInstance();
    viewManager_.reset();
}

void FrmLobbyMain::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    dragOffset_ = event->globalPos() - pos();
}

void FrmLobbyMain::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPos() - dragOffset_);
}

void FrmLobbyMain::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void FrmLobbyMain::showHeroProfTips(const HeroProfStructure& record)
{
    if (!heroProfTips_)
        heroProfTips_.reset(new CWHeroProficiencyTips());
    heroProfTips_->setProficiency(record);
    heroProfTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroProfTips()
{
    if (heroProfTips_)
        heroProfTips_->hide();
}

void FrmLobbyMain::showHeroSkillTips(const QString& name, const QString& description)
{
    if (!heroSkillTips_)
        heroSkillTips_.reset(new CWHeroSkillTips());
    heroSkillTips_->setSkill(name, description);
    heroSkillTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroSkillTips()
{
    if (heroSkillTips_)
        heroSkillTips_->hide();
}

void FrmLobbyMain::onFatalError(int code)
{
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "fatal error " << code);
}

void FrmLobbyMain::onFatalHttpError(unsigned int request, int error, bool handled)
{
    // A failure its request already dealt with shows nothing.
    if (handled)
        return;
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "http error " << request << " " << error);
}

void FrmLobbyMain::onGlobalError(int code)
{
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "global error " << code);
}

void FrmLobbyMain::centerOnDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void FrmLobbyMain::showStartupMask()
{
}

void FrmLobbyMain::closeEvent(QCloseEvent* event)
{
    // The window stays until the quit sequence has run; the event loop ends there.
    event->ignore();
    emit closeRequested();
}
