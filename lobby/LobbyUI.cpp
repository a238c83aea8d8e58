#include "LobbyUI.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QResource>
#include <QTranslator>
#include <boost/thread/thread.hpp>
#include <log4cxx/logger.h>

#include "Controllers/GameModeController.h"
#include "DataResLoader/GameDataConfig.h"
#include "EventDelegate.h"
#include "Shell/LobbyFonts.h"
#include "Shell/SingleInstanceGuard.h"
#include "Shell/TerminationWatcher.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundPlayer.h"
#include "UI/Window/FrameHost.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Message/MessageQueue.h"
#include "Products/StoreDataService.h"
#include "UILogic.h"
#include "View/ViewChatWindow.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewMainWindow.h"
#include "View/ViewMatchWindow.h"
#include "Utils/TextConv.h"
#include "config/CommonConfig.h"
#include "config/GameConfig.h"
#include "config/PathConfig.h"
#include "config/StartParams.h"
#include "config/StartupConfig.h"
#include "DataPool/LogicState.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyUI");
    return l;
}

boost::shared_ptr<LobbyUI>& lobbyUIPointer()
{
    static boost::shared_ptr<LobbyUI> p;
    return p;
}

QString fromWide(const std::wstring& path)
{
    return QString::fromStdString(wideToUtf8(path));
}

} // namespace

bool registerResourcePack(const QString& path)
{
    if (QResource::registerResource(path))
        return true;
    // The lobby goes on: its pictures fall back to nothing and its texts to the built-in ones.
    LOG4CXX_ERROR(logger(), "Resource pack " << path.toStdString() << " is missing or broken");
    return false;
}

bool loadTranslation(QTranslator& translator, const QString& path)
{
    if (translator.load(path))
        return true;
    LOG4CXX_ERROR(logger(), "Translation " << path.toStdString() << " is missing or broken");
    return false;
}

bool loadQtCatalogue(QTranslator& translator, const QString& configured, const QString& qtFolder)
{
    const QString installed = QDir(qtFolder).filePath(QFileInfo(configured).fileName());
    for (const QString& path : {configured, installed})
        if (QFileInfo(path).isFile())
            return loadTranslation(translator, path);
    LOG4CXX_INFO(logger(), "Qt's own catalogue is not installed (" << configured.toStdString() << ", "
                                                                     << installed.toStdString()
                                                                     << "): Qt's dialogs keep their English texts");
    return false;
}

LobbyUI& createLobbyUI()
{
    lobbyUIPointer().reset(new LobbyUI());
    return *lobbyUIPointer();
}

void releaseLobbyUI()
{
    lobbyUIPointer().reset();
}

LobbyUI::LobbyUI() : host_(new FrameHost(*this))
{
    requestQuitHook_ = [this]() { requestQuit(); };
    LobbyHost::install(host_.get());
}

LobbyUI::~LobbyUI()
{
    // The screens lose their host first, as they lost the front object before it went.
    host_.reset();
    terminationWatcher_.reset();
    // Widgets go before the application they belong to.
    heroPickWindowView_.reset();
    matchWindowView_.reset();
    chatWindowView_.reset();
    mainWindowView_.reset();
    mainForm_.reset();
    application_.reset();
}

void LobbyUI::init(int argc, char* argv[])
{
    LOG4CXX_INFO(logger(), "Create QApplication...");
    argc_ = argc;
    // No widget of the lobby draws with OpenGL: plain raster windows keep Qt from loading the GL
    // driver (with Mesa's software driver, LLVM: tens of megabytes and a long pause) at the first show.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    application_.reset(new QApplication(argc_, argv));
    // Closing the window starts the quit sequence; the loop ends when that is done.
    application_->setQuitOnLastWindowClosed(false);
    // Before the first widget, so every style sheet's family resolves to an installed face.
    LobbyFonts::install();
    // The sound library and its forty-odd dependencies load on the sound worker while the window
    // is built, ready before the window's opening sound is asked for. A library load holds the
    // dynamic loader's lock, which Qt's own loads and every thread start wait for, so Qt's first
    // uses that load libraries or start threads are made before it rather than in the middle of
    // the window: the image-format plug-ins and the accessibility bridge with its bus thread.
    QImageReader::supportedImageFormats();
    QAccessible::isActive();
    SingletonT<SoundPlayer>::getInstance()->open();
    // From here a SIGTERM or SIGINT waits for the event loop and then takes the quit road; it
    // never asks the player (nobody may be there to answer).
    terminationWatcher_.reset(new TerminationWatcher([this]() {
        LOG4CXX_INFO(logger(), "Asked to end by the system, closing the lobby window...");
        requestQuit();
    }));

    std::string lang = config::CommonConfig::getInstance().getDefaultLang();
    std::string given;
    if (config::StartParams::getInstance().isStartwLang(given))
        lang = given;

    SingletonT<config::StartupConfig>::getInstance();
    if (config::StartParams::getInstance().isShowTutorial()) {
        boost::shared_ptr<Data::LobbyStructure> lobbyState = boost::atomic_load(&DataPool::LogicState::lobbyState_);
        if (lobbyState)
            lobbyState->setRegistrationRequired(true);
    }

    LOG4CXX_INFO(logger(), "Now Creating andd Init translators...");
    config::PathConfig& paths = *SingletonT<config::PathConfig>::getInstance();
    QTranslator* lobbyTranslator = new QTranslator();
    loadTranslation(*lobbyTranslator,
                    fromWide(paths.getLobbyTranslationPath()) + QString::fromStdString(lang) + ".qm");
    application_->installTranslator(lobbyTranslator);
    if (lang == "zh") {
        QTranslator* sysTranslator = new QTranslator();
        loadQtCatalogue(*sysTranslator, fromWide(paths.getSysTranslationPath()),
                        QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        application_->installTranslator(sysTranslator);
    }

    SingletonT<EventDelegate>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());

    LOG4CXX_INFO(logger(), "Create GameConfigs...");
    config::GameConfig::create();
    LOG4CXX_INFO(logger(), "Init Resource for Lobby...");
    config::GameConfig::getInstance().initResourceForLobby();

    LOG4CXX_INFO(logger(), "Create SoundManager");
    SingletonT<SoundManager>::create();

    chatWindowView_.reset(new ViewChatWindow());
    mainWindowView_.reset(new ViewMainWindow());
    matchWindowView_.reset(new ViewMatchWindow());
    heroPickWindowView_.reset(new ViewHeroPickWindow());
    SingletonT<UILogic>::getInstance()->setWindows(chatWindowView_, mainWindowView_, matchWindowView_,
                                                   heroPickWindowView_);

    registerResourcePack(fromWide(paths.getGameDataResourceConfig()));
    registerResourcePack(fromWide(paths.getNewLauncherResourceConfig()));

    LOG4CXX_INFO(logger(), "Now Creating LobbyMain Object...");
    mainForm_.reset(new FrmLobbyMain());
    mainForm_->centerOnDesktop();

    preloadGameData();
    // The hero-pick side learns the heroes and their skins; the map is a copy on the bus.
    Data::str2listMap_t heroResources;
    g_gameDataConfig.getHeroResources(heroResources);
    Msg::HeroPick::CoreLobbyHeroRes_Ready_Invoke(heroResources, VK_HERE);

    // The store and the game modes hear their answers from now on.
    StoreDataService::getInstance();
    GameModeController::getInstance();
    // The pop-up queue hears its notices before the first can arrive.
    MessageQueue::getInstance();
}

int LobbyUI::run()
{
    mainForm_->show();
    SingletonT<SingleInstanceGuard>::getInstance()->setWindow(static_cast<std::uint64_t>(mainForm_->winId()));
    mainForm_->showStartupMask();

    UILogic& uiLogic = *SingletonT<UILogic>::getInstance();
    uiLogic.start();
    uiLogic.initWindows();

    return application_->exec();
}

void LobbyUI::requestQuit()
{
    // The road of a confirmed quit: with the logic core present, the quit handshake (sign-out,
    // last statistics) ends the loop through UIApp_ReadyToQuit_Notify; without it the loop ends here.
    const bool coreListens = !Msg::Lobby::CoreApp_AboutToQuit_Invoke.empty();
    slotsMainWindow_.on_QuitAppConfirm_click();
    if (mainForm_)
        mainForm_->hide();
    if (!coreListens && application_)
        QMetaObject::invokeMethod(application_.get(), "quit", Qt::QueuedConnection);
}

void LobbyUI::cleanup()
{
    terminationWatcher_.reset();
    // The bridge lets go of the adapters here: the hero-pick adapter is a widget and must not
    // outlive the application. Notifications after this find no window and are dropped.
    if (SingletonT<UILogic>::isCreated())
        SingletonT<UILogic>::getInstance()->setWindows(boost::shared_ptr<IChatAdapter>(),
                                                       boost::shared_ptr<IMainWindowAdapter>(),
                                                       boost::shared_ptr<IMatchWindowAdapter>(),
                                                       boost::shared_ptr<IHeroPickWindowAdapter>());
    heroPickWindowView_.reset();
    mainForm_.reset();
    application_.reset();
    chatWindowView_.reset();
    mainWindowView_.reset();
    matchWindowView_.reset();
    SingletonT<EventDelegate>::destroy();
    SingletonT<SoundManager>::destroy();
}
