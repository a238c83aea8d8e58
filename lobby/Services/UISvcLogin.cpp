#include "Services/UISvcLogin.h"

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/error.hpp>
#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>
#include <memory>

#include "Msg/Auth.h"
#include "UILogic.h"
#include "UiMsg.h"

using namespace boost::placeholders;

namespace {

// Counts a wait from arming until its handler is gone (run, or dropped with the io_service).
struct PendingWait
{
    PendingWait() { UiDispatcher::timerWaitArmed(); }
    ~PendingWait() { UiDispatcher::timerWaitGone(); }
    PendingWait(const PendingWait&) = delete;
    PendingWait& operator=(const PendingWait&) = delete;
};

// A deadline timer on the UI io_service: its completions run when the GUI thread drains it.
class AsioUiTimer : public UiTimer
{
public:
    // Keeps the io_service alive as long as the timer: a fresh UI dispatcher must not free it first.
    explicit AsioUiTimer(const boost::shared_ptr<boost::asio::io_service>& service)
        : service_(service), timer_(*service)
    {
    }
    void expiresFromNow(long milliseconds) override
    {
        timer_.expires_from_now(boost::posix_time::milliseconds(milliseconds));
    }
    void asyncWait(const Handler& handler) override
    {
        // The pump polls while the wait is pending: the completion runs only when it does.
        std::shared_ptr<PendingWait> pending;
        if (service_ == UiDispatcher::service)
            pending = std::make_shared<PendingWait>();
        timer_.async_wait([pending, handler](const boost::system::error_code& error) { handler(error); });
    }
    void cancel() override { timer_.cancel(); }

private:
    boost::shared_ptr<boost::asio::io_service> service_;
    boost::asio::deadline_timer timer_;
};

class AsioUiClock : public UiClock
{
public:
    std::unique_ptr<UiTimer> makeTimer() override
    {
        // The dispatcher exists from UILogic::init on, before any service is initialised.
        boost::shared_ptr<boost::asio::io_service> service = UiDispatcher::service;
        if (!service)
            service.reset(new boost::asio::io_service); // never polled: its waits never complete
        return std::unique_ptr<UiTimer>(new AsioUiTimer(service));
    }
};

} // namespace

boost::shared_ptr<UiClock> UiClock::real()
{
    return boost::shared_ptr<UiClock>(new AsioUiClock);
}

void UISvcLogin::setClock(const boost::shared_ptr<UiClock>& clock)
{
    clock_ = clock ? clock : UiClock::real();
}

UISvcLogin::~UISvcLogin() = default;

void UISvcLogin::init()
{
    pollTimer_.reset();
    polling_ = false;
    signedIn_ = false;
    lateStatusLogged_ = false;
    link_.keep(Msg::Auth::AuthQueue_Ticket_Notify.connect(boost::bind(&UISvcLogin::onAuthQueue_Ticket_Notify, this, _1)));
    link_.keep(Msg::Auth::AuthQueue_Status_Notify.connect(
        boost::bind(&UISvcLogin::onAuthQueue_Status_Notify, this, _1, _2)));
    link_.keep(Msg::Auth::AuthToken_Ready_Notify.connect(
        boost::bind(&UISvcLogin::onAuthToken_Ready_Notify, this, _1, _2, _3, _4)));
}

void UISvcLogin::onAuthQueue_Ticket_Notify(const std::string& ticket)
{
    UISVC_HOP(&UISvcLogin::onAuthQueue_Ticket_Notify, this, ticket);
    ticket_ = ticket;
    signedIn_ = false;
    lateStatusLogged_ = false;
    if (!pollTimer_)
        pollTimer_ = clock_->makeTimer();
    polling_ = true;
    // The first request leaves a moment after the ticket, without holding the GUI thread.
    if (!firstRequestTimer_)
        firstRequestTimer_ = clock_->makeTimer();
    firstRequestTimer_->expiresFromNow(kFirstRequestMs);
    firstRequestTimer_->asyncWait(link_.guard(boost::bind(&UISvcLogin::onFirstRequestTimer, this, _1)));
}

void UISvcLogin::onFirstRequestTimer(const boost::system::error_code& error)
{
    if (error == boost::asio::error::operation_aborted || !polling_)
        return;
    sendQueueStatusRequest();
}

void UISvcLogin::onAuthQueue_Status_Notify(unsigned int place, unsigned int waitSeconds)
{
    UISVC_HOP(&UISvcLogin::onAuthQueue_Status_Notify, this, place, waitSeconds);
    if (signedIn_) {
        // Its dialog would stand over the signed-in lobby, and closing it quits.
        if (!lateStatusLogged_) {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UISvcLogin");
            LOG4CXX_WARN(logger, "queue status after the sign-in ignored");
            lateStatusLogged_ = true;
        }
        return;
    }
    UiMsg::AuthQueue_Status_Notify(place, waitSeconds);
    // A status before any ticket (or after the token) starts no poll.
    if (!pollTimer_ || !polling_)
        return;
    pollTimer_->expiresFromNow(kPollMs);
    pollTimer_->asyncWait(link_.guard(boost::bind(&UISvcLogin::onPollTimer, this, _1)));
}

void UISvcLogin::onPollTimer(const boost::system::error_code& error)
{
    // A wait replaced by a newer reply's wait, or cancelled by the token, asks nothing: the next
    // request is always 10 s after the last reply.
    if (error == boost::asio::error::operation_aborted)
        return;
    if (polling_)
        sendQueueStatusRequest();
}

void UISvcLogin::onAuthToken_Ready_Notify(const std::string& token, const std::string& file, int line,
                                          const std::string& function)
{
    UISVC_HOP(&UISvcLogin::onAuthToken_Ready_Notify, this, token, file, line, function);
    UiMsg::AuthToken_Ready_Notify();
    polling_ = false;
    signedIn_ = true;
    if (pollTimer_)
        pollTimer_->cancel();
    if (firstRequestTimer_)
        firstRequestTimer_->cancel();
}

void UISvcLogin::sendQueueStatusRequest()
{
    Msg::Auth::AuthQueue_Status_Request(ticket_);
}
