// The login queue: the status is asked a moment after the ticket, then 10 s after every reply,
// until the token; time is the test's clock.
#include "ServicesFixture.h"

#include "Msg/Auth.h"
#include "Services/UISvcLogin.h"
#include "UiMsg.h"

using namespace svctest;

namespace {

class LoginQueueTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        login = svc<UISvcLogin>(SvcLogin);
        rec.on(Msg::Auth::AuthQueue_Status_Request, "ask");
        rec.on(UiMsg::AuthQueue_Status_Notify, "dialog");
        rec.on(UiMsg::AuthToken_Ready_Notify, "close");
    }
    // Moves the clock and runs what became due.
    void after(long ms)
    {
        clock->advance(ms);
        drain();
    }
    void ticket(const std::string& t)
    {
        fromWorker([&] { Msg::Auth::AuthQueue_Ticket_Notify(t); });
        drain();
    }
    void reply(unsigned place, unsigned wait)
    {
        fromWorker([&] { Msg::Auth::AuthQueue_Status_Notify(place, wait); });
        drain();
    }
    void token()
    {
        fromWorker([] { Msg::Auth::AuthToken_Ready_Notify("tok", "t", 1, "t"); });
        drain();
    }
    long asks() const { return std::count_if(rec.seen.begin(), rec.seen.end(), [](const std::string& s) {
                            return s.compare(0, 4, "ask(") == 0; }); }
    boost::shared_ptr<UISvcLogin> login;
};

TEST_F(LoginQueueTest, AsksAfterTheTicketThenTenSecondsAfterEveryReplyUntilTheToken)
{
    ticket("Q-1");
    EXPECT_EQ(asks(), 0) << "the first request waits a moment, without holding the GUI thread";
    after(99);
    EXPECT_EQ(asks(), 0);
    after(1);
    EXPECT_EQ(rec.seen, std::vector<std::string>{"ask(\"Q-1\")"});

    after(60000);
    EXPECT_EQ(asks(), 1) << "nothing re-arms the poll but a reply";

    reply(5, 300);
    EXPECT_EQ(rec.seen.back(), "dialog(5u,300u)");
    after(9999);
    EXPECT_EQ(asks(), 1);
    after(1);
    EXPECT_EQ(asks(), 2);

    reply(2, 120);
    after(4000);
    reply(1, 60); // a reply before the wait ends: the next request is 10 s after this one
    after(6000);
    EXPECT_EQ(asks(), 2) << "a replaced wait asks nothing";
    after(4000);
    EXPECT_EQ(asks(), 3);

    reply(1, 30);
    token();
    after(20000);
    EXPECT_EQ(asks(), 3) << "the token ends the poll";
    EXPECT_EQ(rec.seen.back(), "close()");
    EXPECT_FALSE(login->isPolling());
}

TEST_F(LoginQueueTest, ASecondTicketReplacesTheFirstAndKeepsTheTenSecondPause)
{
    ticket("Q-1");
    after(100);
    reply(9, 900);
    after(5000);
    ticket("Q-2");
    after(100);
    EXPECT_EQ(rec.seen.back(), "ask(\"Q-2\")");
    const long before = asks();
    reply(8, 800); // replaces the wait the first reply armed
    EXPECT_EQ(asks(), before) << "never a request straight after a reply";
    after(9999);
    EXPECT_EQ(asks(), before);
    after(1);
    EXPECT_EQ(rec.seen.back(), "ask(\"Q-2\")");
}

TEST_F(LoginQueueTest, TokenOrStatusWithoutATicketStartsNothing)
{
    reply(3, 90);
    token();
    after(30000);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"dialog(3u,90u)", "close()"}));
    EXPECT_FALSE(login->isPolling());
}

TEST_F(LoginQueueTest, AStatusAfterTheTokenShowsNoQueueDialogUntilAnotherTicket)
{
    ticket("Q-1");
    after(100);
    reply(4, 200);
    token();
    // The server's statuses after the token (in the same read, or repeated): its dialog would stand
    // over the signed-in lobby with quitting as its only answer.
    for (int i = 0; i < 3; ++i)
        reply(3, 100);
    after(30000);
    EXPECT_EQ(rec.seen.back(), "close()");
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), "dialog(3u,100u)"), 0);
    EXPECT_EQ(asks(), 1);

    // A new ticket queues the player again: its statuses show.
    ticket("Q-2");
    after(100);
    reply(2, 60);
    EXPECT_EQ(rec.seen.back(), "dialog(2u,60u)");
}

TEST_F(LoginQueueTest, TokenRightAfterTheTicketSendsNoRequest)
{
    ticket("Q-1");
    token();
    after(30000);
    EXPECT_EQ(asks(), 0);
}

TEST_F(LoginQueueTest, RealTimerOnTheUiDispatcherAsksAfterTheTicket)
{
    // Fresh services whose timers are deadline timers on the UI io_service.
    login.reset();
    ui().init();
    login = svc<UISvcLogin>(SvcLogin);
    login->setClock(nullptr);
    ticket("Q-real");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (asks() == 0 && std::chrono::steady_clock::now() < deadline)
        UiDispatcher::service->run_one_for(std::chrono::milliseconds(50));
    EXPECT_EQ(asks(), 1);
    token();
}

} // namespace
