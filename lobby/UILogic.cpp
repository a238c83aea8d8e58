#include "UILogic.h"

#include <QCoreApplication>
#include <boost/bind.hpp>
#include <log4cxx/logger.h>

#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "UiMsg.h"
#include "Msg/Lobby.h"
#include "Services/UISvcRegistry.h"
#include "config/StartParams.h"

namespace UiDispatcher {
boost::shared_ptr<boost::asio::io_service> service;
boost::shared_ptr<boost::asio::io_service::work> work;
boost::shared_ptr<boost::asio::io_service::strand> strand;
} // namespace UiDispatcher

namespace {
log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("UILogic");
    return l;
}
} // namespace

UILogic::UILogic()
{
    connections_.emplace_back(Msg::Lobby::UIApp_ReadyToQuit_Notify.connect(
        boost::bind(&UILogic::onUIApp_ReadyToQuit_Notify, this, _1, _2, _3)));
    connections_.emplace_back(Msg::Error::Fatal_Error_Notify.connect(boost::bind(&UILogic::onFatalError, this, _1, _2, _3, _4)));
    connections_.emplace_back(Msg::Error::Global_Error_Notify.connect(
        boost::bind(&UILogic::onGlobal_Error_Notify, this, _1, _2, _3, _4, _5)));
    connections_.emplace_back(Msg::Error::Disconnect_Error_Notify.connect(
        boost::bind(&UILogic::onDisconnect_Error_Notify, this, _1, _2, _3, _4)));
}

void UILogic::onFatalError(int code, const std::string& file, int line, const std::string& function)
{
    if (!isUiThread()) {
        postToUi(boost::bind(&UILogic::onFatalError, this, code, file, line, function));
        return;
    }
    lastErrorCode_ = code;
    UiMsg::Fatal_Error_Notify(code, file, line, function);
}

void UILogic::onGlobal_Error_Notify(int code, boost::shared_ptr<void> data, const std::string& file, int line,
                                    const std::string& function)
{
    if (!isUiThread()) {
        postToUi(boost::bind(&UILogic::onGlobal_Error_Notify, this, code, data, file, line, function));
        return;
    }
    lastErrorCode_ = code;
    UiMsg::Global_Error_Notify(code, data, file, line, function);
}

void UILogic::onDisconnect_Error_Notify(int reason, const std::string& file, int line, const std::string& function)
{
    if (!isUiThread()) {
        postToUi(boost::bind(&UILogic::onDisconnect_Error_Notify, this, reason, file, line, function));
        return;
    }
    // The main window adapter shows the disconnect dialog once it exists; until then the log does.
    LOG4CXX_ERROR(logger(), "disconnected from the chat server, reason " << reason);
}

void UILogic::onUIApp_ReadyToQuit_Notify(const std::string& file, int line, const std::string& function)
{
    if (!isUiThread()) {
        postToUi(boost::bind(&UILogic::onUIApp_ReadyToQuit_Notify, this, file, line, function));
        return;
    }
    // The main window adapter takes this over once it exists.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
}

UILogic::~UILogic()
{
    heroPickWindow_.reset();
    matchWindow_.reset();
    mainWindow_.reset();
    chatWindow_.reset();
}

void UILogic::init()
{
    // Strand and work go before the service they belong to.
    UiDispatcher::strand.reset();
    UiDispatcher::work.reset();
    UiDispatcher::service.reset(new boost::asio::io_service());
    UiDispatcher::work.reset(new boost::asio::io_service::work(*UiDispatcher::service));
    UiDispatcher::strand.reset(new boost::asio::io_service::strand(*UiDispatcher::service));

    if (!SingletonT<UISvcRegistry>::isCreated())
        SingletonT<UISvcRegistry>::create();
    SingletonT<UISvcRegistry>::getInstance()->initServices();
}

void UILogic::setUiThreadId(boost::thread::id id)
{
    uiThreadId_ = id;
}

void UILogic::setWindows(boost::shared_ptr<IChatAdapter> chat, boost::shared_ptr<IMainWindowAdapter> main,
                         boost::shared_ptr<IMatchWindowAdapter> match,
                         boost::shared_ptr<IHeroPickWindowAdapter> heroPick)
{
    chatWindow_ = chat;
    mainWindow_ = main;
    matchWindow_ = match;
    heroPickWindow_ = heroPick;
}

void UILogic::start()
{
    std::string token;
    if (config::StartParams::getInstance().isStartwToken(token))
        Msg::Auth::GameToken_Ready_Notify(token, std::string(__FILE__), __LINE__, std::string("UILogic::start"));
    else
        Msg::Auth::App_Start_Notify(std::string(__FILE__), __LINE__, std::string("UILogic::start"));
}

void UILogic::initWindows()
{
    if (!isUiThread()) {
        postToUi(boost::bind(&UILogic::initWindows, this));
        return;
    }
    // The chat and main window adapters initialise their windows here once they exist.
}

void UILogic::pollOne()
{
    if (UiDispatcher::service)
        UiDispatcher::service->poll_one();
}

void UILogic::cleanUP()
{
    chatWindow_.reset();
    mainWindow_.reset();
    matchWindow_.reset();
}

bool UILogic::isUiThread()
{
    return boost::this_thread::get_id() == SingletonT<UILogic>::getInstance()->uiThreadId_;
}

void UILogic::postToUi(const boost::function<void()>& handler)
{
    boost::shared_ptr<boost::asio::io_service> service = UiDispatcher::service;
    boost::shared_ptr<boost::asio::io_service::strand> strand = UiDispatcher::strand;
    if (!strand || !service) {
        LOG4CXX_WARN(logger(), "UI dispatcher not made yet; handler dropped");
        return;
    }
    // Through the io_service's own queue, so one poll runs exactly one handler and handlers
    // keep their post order; the wrap still runs each one inside the strand.
    service->post(strand->wrap(handler));
}
