#pragma once
// Service 5: follows the sign-in through the authentication server's waiting queue. After the
// ticket it asks for the queue status, then again 10 s after every status reply, until the token.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <memory>
#include <string>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// A one-shot timer whose completion runs on the GUI thread (through the UI dispatcher). Setting the
// expiry or cancelling completes a pending wait with operation_aborted.
class UiTimer
{
public:
    typedef boost::function<void(const boost::system::error_code&)> Handler;
    virtual ~UiTimer() = default;
    virtual void expiresFromNow(long milliseconds) = 0;
    virtual void asyncWait(const Handler& handler) = 0;
    virtual void cancel() = 0;
};

// Makes the timers of a UI service.
class UiClock
{
public:
    virtual ~UiClock() = default;
    virtual std::unique_ptr<UiTimer> makeTimer() = 0;

    // Deadline timers on the UI io_service.
    static boost::shared_ptr<UiClock> real();
};

// GUI thread only; the bus handlers hop there first.
class UISvcLogin : public UISvcBase
{
public:
    static const long kPollMs = 10000;
    // The first status request leaves this long after the ticket.
    static const long kFirstRequestMs = 100;

    ~UISvcLogin() override;
    void init() override;

    void onAuthQueue_Ticket_Notify(const std::string& ticket);
    void onAuthQueue_Status_Notify(unsigned int place, unsigned int waitSeconds);
    void onAuthToken_Ready_Notify(const std::string& token, const std::string& file, int line,
                                  const std::string& function);
    void sendQueueStatusRequest();
    void onPollTimer(const boost::system::error_code& error);

    bool isPolling() const { return polling_; }
    // The clock of the queue's timers: the real one unless set otherwise (null sets it back);
    // set before the first ticket.
    void setClock(const boost::shared_ptr<UiClock>& clock);

private:
    void onFirstRequestTimer(const boost::system::error_code& error);

    std::string ticket_;
    boost::shared_ptr<UiClock> clock_ = UiClock::real();
    std::unique_ptr<UiTimer> pollTimer_;
    std::unique_ptr<UiTimer> firstRequestTimer_;
    bool polling_ = false;
    // From the token until a later ticket: the queue is behind the player, and a status the
    // server still sends shows no queue dialog over the lobby.
    bool signedIn_ = false;
    bool lateStatusLogged_ = false;
    UISvcLink link_;
};
