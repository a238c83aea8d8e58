#pragma once
// The twelve UI services as the program makes them (UILogic::init), with the test's thread as the
// GUI thread, the four fake windows, a fake product model and a clock the test advances by hand.
// Bus notifications are emitted on a worker thread, so each one takes the real hop; the test drains
// the UI dispatcher itself.
#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include "Msg/Bus.h"
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Data/FreeHeroLists.h"
#include "Data/ZuIdentifier.h"
#include "DataPool/LogicState.h"
#include "Services/StoreAccess.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcLogin.h"
#include "UILogic.h"
#include "support/FakeWindows.h"

namespace Data {
// How a membership record shows in a recorded call.
inline std::string arg(const ZuIdentifier& z)
{
    return "zu(" + z.accountId + "," + std::to_string(z.vipLevel) + ")";
}
} // namespace Data

namespace svctest {

// Writes the calls of the signals it listens to as "name(args)", in order.
class Recorder
{
public:
    template <class... A>
    void on(Msg::Signal<void(A...)>& sig, const std::string& name)
    {
        keep_.emplace_back(sig.connect([this, name](A... a) { seen.push_back(fakes::call(name, a...)); }));
    }
    void clear() { seen.clear(); }
    std::vector<std::string> seen;

private:
    std::vector<boost::signals2::scoped_connection> keep_;
};

// The product model as the services see it: every call written down.
class FakeStore : public StoreAccess
{
public:
    void applyProductPrices(const boost::shared_ptr<void>& answer) override
    {
        calls.push_back(fakes::call("applyProductPrices", answer));
    }
    bool setOwned(int type, int id, int quantity) override
    {
        const bool known = products.count(id) != 0;
        if (known)
            calls.push_back(fakes::call("setOwned", type, id, quantity));
        return known;
    }
    void setAllHeroesOwned() override { calls.push_back("setAllHeroesOwned()"); }
    bool setEnabled(int id, bool enabled) override
    {
        const bool known = products.count(id) != 0;
        if (known)
            enabledById[id] = enabled;
        return known;
    }
    void updatePrivilegeHeroes(const Data::FreeHeroLists& lists) override
    {
        calls.push_back(fakes::call("updatePrivilegeHeroes", lists.free));
    }
    void setBalance(int gold, int cash) override { calls.push_back(fakes::call("setBalance", gold, cash)); }
    void clearBannedHeroes() override { calls.push_back("clearBannedHeroes()"); }
    bool heroPriceKeys(const HeroProduct* hero, std::string& name,
                       std::vector<std::pair<std::string, int>>& skins) override
    {
        const auto it = heroes.find(hero);
        if (it == heroes.end())
            return false;
        name = it->second.first;
        skins = it->second.second;
        return true;
    }
    void requestOwnStoreData() override { calls.push_back("requestOwnStoreData()"); }

    std::vector<std::string> calls;
    std::set<int> products;                  // ids the store carries
    std::map<int, bool> enabledById;
    std::map<const HeroProduct*, std::pair<std::string, std::vector<std::pair<std::string, int>>>> heroes;
};

// Timers whose time the test moves. A due wait, a replaced wait and a cancelled wait complete
// through the UI dispatcher, as a deadline timer on the UI io_service does.
class ManualClock : public UiClock
{
public:
    struct Timer;
    struct State
    {
        long long now = 0;
        std::set<Timer*> timers;
    };
    struct Timer : UiTimer
    {
        explicit Timer(std::shared_ptr<State> s) : state(std::move(s)) { state->timers.insert(this); }
        ~Timer() override { state->timers.erase(this); }
        void expiresFromNow(long ms) override
        {
            abort();
            expiry = state->now + ms;
        }
        void asyncWait(const Handler& handler) override { pending = handler; }
        void cancel() override { abort(); }
        void abort() { complete(boost::asio::error::operation_aborted); }
        void complete(const boost::system::error_code& error)
        {
            if (!pending)
                return;
            Handler h;
            h.swap(pending);
            UILogic::postToUi([h, error]() { h(error); });
        }
        std::shared_ptr<State> state;
        long long expiry = 0;
        Handler pending;
    };

    std::unique_ptr<UiTimer> makeTimer() override { return std::unique_ptr<UiTimer>(new Timer(state_)); }
    void advance(long ms)
    {
        state_->now += ms;
        for (Timer* t : std::set<Timer*>(state_->timers))
            if (t->pending && t->expiry <= state_->now)
                t->complete(boost::system::error_code());
    }
    long long now() const { return state_->now; }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ServicesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::allocateRecords();
        SingletonT<UILogic>::create();
        ui().init(storeForServices());
        svc<UISvcLogin>(SvcLogin)->setClock(clock);
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(w.chat, w.main, w.match, w.pick);
    }
    void TearDown() override
    {
        SingletonT<UILogic>::destroy();
        DataPool::LogicState::releaseSessionRecords();
    }

    // The product model the services are handed: the fake below unless a suite wants the program's.
    virtual boost::shared_ptr<StoreAccess> storeForServices() const { return store; }

    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    template <class T>
    static boost::shared_ptr<T> svc(int id)
    {
        boost::shared_ptr<T> s = findUISvc<T>(id);
        EXPECT_TRUE(s) << "no service " << id;
        return s;
    }
    static Data::ChatStructure& chat() { return *DataPool::LogicState::chatState_; }

    // As the bus delivers from the network or logic thread.
    static void fromWorker(const std::function<void()>& emit)
    {
        std::thread worker(emit);
        worker.join();
    }
    // Runs every handler queued on the UI dispatcher; returns how many ran.
    static int drain()
    {
        int ran = 0;
        while (UiDispatcher::service->poll_one())
            ++ran;
        return ran;
    }

    fakes::FakeWindows w;
    boost::shared_ptr<FakeStore> store = boost::shared_ptr<FakeStore>(new FakeStore);
    boost::shared_ptr<ManualClock> clock = boost::shared_ptr<ManualClock>(new ManualClock);
    Recorder rec;
};

} // namespace svctest
