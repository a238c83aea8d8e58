/*
 * Gathers finished usage records into one text message, hands it to the network side by signal,
 * and takes part in the quit handshake. Each signal handler first calls hop, which moves the work
 * to the statistics strand while that thread runs, so the handlers touch the record store and the
 * quit flag without a lock; a mutex guards only the thread pointer and its id. On quit the open
 * records are closed, sent and erased, and the vote follows the delivery notice, or comes at once
 * when nothing was sent.
 */
#include "VkUserStatistic.h"

#include "DataPool/LogicState.h"
#include "Msg/LauncherUpdater.h"
#include "Msg/Lobby.h"
#include "SingletonT.h"
#include "Utils/Thread/ThreadManager.h"
#include "logic/UserStatsData.h"
#include "logic/UserStatsProcess.h"

#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>
#include <log4cxx/logger.h>

#include <ctime>
#include <exception>
#include <mutex>

namespace {

const char* const kSource = "VkUserStatistic.cpp";

// The statistics thread domain: io_service, work and strand, made anew by each service.
struct UserStatIoService
{
    // Declared first and so destroyed last, since work and strand both refer to it.
    boost::shared_ptr<boost::asio::io_service> io;
    boost::shared_ptr<boost::asio::io_service::work> work;
    boost::shared_ptr<boost::asio::io_service::strand> strand;
};

UserStatIoService& domain()
{
    static UserStatIoService d;
    return d;
}

// Read by every statistics handler on any thread: the thread and its id behind a lock.
std::mutex& vkUserStatisticThreadLock()
{
    static std::mutex m;
    return m;
}
// Null means no statistics thread. The id below has a meaning only while this is set, and both
// change under the lock above.
boost::thread* UserStatThread = nullptr;
boost::thread::id userStatThreadId;

uint32_t systemClock()
{
    return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)));
}

// Takes the pointer by value so the io_service stays alive while the thread runs. The work object
// keeps run from returning on an empty queue; stop ends it.
void runStatService(boost::shared_ptr<boost::asio::io_service> io)
{
    boost::system::error_code ec;
    io->run(ec);
}

} // namespace

VkUserStatistic::VkUserStatistic() : clock_(&systemClock)
{
    UserStatIoService& d = domain();
    // Strand and work go before the io_service they refer to. A stopped io_service does not run
    // again without a reset, so each new service gets a fresh one.
    d.strand.reset();
    d.work.reset();
    d.io.reset(new boost::asio::io_service);
    d.work.reset(new boost::asio::io_service::work(*d.io));
    d.strand.reset(new boost::asio::io_service::strand(*d.io));
}

VkUserStatistic::~VkUserStatistic()
{
    connections_.clear();
    statsMap_.clear();
}

uint32_t VkUserStatistic::now() const
{
    return clock_();
}

void VkUserStatistic::setClock(uint32_t (*clock)())
{
    clock_ = clock ? clock : &systemClock;
}

bool VkUserStatistic::hop(const boost::function<void()>& boundCopy)
{
    {
        std::lock_guard<std::mutex> lock(vkUserStatisticThreadLock());
        if (!UserStatThread || userStatThreadId == boost::this_thread::get_id())
            return false;
    }
    domain().strand->post(boundCopy);
    return true;
}

bool VkUserStatistic::isRunning()
{
    std::lock_guard<std::mutex> lock(vkUserStatisticThreadLock());
    return UserStatThread != nullptr;
}

void VkUserStatistic::init()
{
    SingletonT<process::UserStatsProcess>::create();
    using namespace boost::placeholders;
    // A scoped_connection disconnects when destroyed, so clearing connections_ detaches the
    // handlers. The bindings hold a plain this and must not outlive the service.
    connections_.emplace_back(new boost::signals2::scoped_connection(Msg::Lobby::CoreApp_AboutToQuit_Invoke.connect(
        boost::bind(&VkUserStatistic::on_CoreApp_AboutToQuit_Invoke, this, _1, _2, _3))));
    connections_.emplace_back(new boost::signals2::scoped_connection(Msg::Lobby::UserStatsSend_Success_Notify.connect(
        boost::bind(&VkUserStatistic::on_UserStatsSend_Success_Notify, this, _1, _2, _3))));
    connections_.emplace_back(new boost::signals2::scoped_connection(Msg::Lobby::UserStatsSend_Failed_Notify.connect(
        boost::bind(&VkUserStatistic::on_UserStatsSend_Failed_Notify, this, _1, _2, _3))));
    aboutToQuit_ = false;
}

void VkUserStatistic::startMessageThread()
{
    // Held across the creation so that a handler already running on the new thread waits in hop
    // until the id is stored. Otherwise it could see the pointer without the id and post its call
    // again.
    std::lock_guard<std::mutex> lock(vkUserStatisticThreadLock());
    if (UserStatThread)
        return;
    boost::shared_ptr<boost::asio::io_service> io = domain().io;
    UserStatThread = SingletonT<Utilities::ThreadManager>::getInstance()->create_thread(
        boost::bind(&runStatService, io));
    userStatThreadId = UserStatThread->get_id();
}

void VkUserStatistic::stopMessageThread()
{
    // Late notices find no handler: neither the service's nor the statistics process's.
    connections_.clear();
    if (SingletonT<process::UserStatsProcess>::isCreated())
        SingletonT<process::UserStatsProcess>::getInstance()->disconnect();

    // Copied under the lock but joined outside it: a running handler may need the lock in hop, and
    // the join would then wait forever.
    boost::thread* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(vkUserStatisticThreadLock());
        thread = UserStatThread;
    }
    // A handler in progress finishes, but calls still queued on the strand do not start.
    domain().io->stop();
    if (thread) {
        thread->join();
        SingletonT<Utilities::ThreadManager>::getInstance()->remove_thread(thread);
        {
            std::lock_guard<std::mutex> lock(vkUserStatisticThreadLock());
            UserStatThread = nullptr;
            userStatThreadId = boost::thread::id();
        }
        delete thread;
    }
    LOG4CXX_INFO(log4cxx::Logger::getLogger("VkUserStat"), "VkUserStat thread stopped...");
}

void VkUserStatistic::cleanUP()
{
    SingletonT<process::UserStatsProcess>::destroy();
}

// Builds the count, a colon, then the records joined by a double bar in ascending kind. With a
// login and a match complete the text is 2:0:{...}||4:{...}. Open records stay in the store for a
// later call.
int VkUserStatistic::sendUserStats()
{
    if (statsMap_.empty())
        return 0;
    boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    std::string partner;
    uint32_t zuId = 0;
    if (lobby) {
        partner = lobby->partnerName;
        if (lobby->launcherProfile)
            zuId = lobby->launcherProfile->blockValue;
    }

    std::string text;
    unsigned int count = 0;
    for (auto it = statsMap_.begin(); it != statsMap_.end();) {
        UserStatsData::UserStatsBase& record = *it->second;
        if (!record.complete_) {
            ++it;
            continue;
        }
        record.partner_ = partner;
        std::string json;
        try {
            json = record.toJson(zuId);
        } catch (const std::exception& e) {
            // A record that cannot be written would block its kind for good: drop it.
            LOG4CXX_ERROR(log4cxx::Logger::getLogger("VkUserStatistics"),
                          "record of kind " << int(record.kind_) << " dropped: " << e.what());
            it = statsMap_.erase(it);
            continue;
        }
        if (!text.empty())
            text += "||";
        text += json;
        ++count;
        // Erased before the message goes out, so a failed delivery does not bring the record back.
        it = statsMap_.erase(it);
    }
    if (count == 0)
        return 0;
    LOG4CXX_INFO(log4cxx::Logger::getLogger("VkUserStatistics"), "send stats " << count << ": " << text);
    Msg::Lobby::Net_UserStatsSend_Invoke(std::to_string(count) + ":" + text, kSource, __LINE__,
                                         "VkUserStatistic::sendUserStats");
    return static_cast<int>(count);
}

void VkUserStatistic::vote(int line, const char* function)
{
    Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke(kSource, line, function);
}

void VkUserStatistic::on_CoreApp_AboutToQuit_Invoke(std::string file, int line, std::string function)
{
    // The bound call carries copies of the arguments and enters this function again on the strand,
    // where hop returns false and the body runs.
    if (hop(boost::bind(&VkUserStatistic::on_CoreApp_AboutToQuit_Invoke, this, file, line, function)))
        return;
    // Set before the send so that its success or failure notice finds the flag and votes.
    aboutToQuit_ = true;
    finishOpenRecords();
    // With nothing sent there is no delivery notice to wait for, so the vote is cast here.
    if (sendUserStats() == 0)
        vote(__LINE__, "VkUserStatistic::on_CoreApp_AboutToQuit_Invoke");
}

void VkUserStatistic::on_UserStatsSend_Success_Notify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&VkUserStatistic::on_UserStatsSend_Success_Notify, this, file, line, function)))
        return;
    if (aboutToQuit_)
        vote(__LINE__, "VkUserStatistic::on_UserStatsSend_Success_Notify");
}

void VkUserStatistic::on_UserStatsSend_Failed_Notify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&VkUserStatistic::on_UserStatsSend_Failed_Notify, this, file, line, function)))
        return;
    // An undelivered quit send must not hold the quit until its deadline.
    if (aboutToQuit_)
        vote(__LINE__, "VkUserStatistic::on_UserStatsSend_Failed_Notify");
}

// Completes what is still open so that the send after it takes it. Login, launcher and HTTP error
// records are not looked up, so an open one stays unsent.
void VkUserStatistic::finishOpenRecords()
{
    using namespace UserStatsData;
    const uint32_t t = now();
    // The casts below rely on each record being stored under the kind of its own class.
    auto find = [this](int kind) -> UserStatsBase* {
        auto it = statsMap_.find(kind);
        return it == statsMap_.end() ? nullptr : it->second.get();
    };
    if (auto* r = static_cast<UserStatsPremade*>(find(KindPremade))) {
        boost::shared_ptr<Data::TeamFinderStructure> team =
            boost::atomic_load(&DataPool::LogicState::teamfinderState_);
        r->playerCount_ = team ? team->getMemberCount() : 0;
        // With a start at 1000, a quit at 1300 and premadeDur_ still 0, disbandDur_ becomes 300.
        if (r->premadeDur_ == 0)
            r->disbandDur_ = t - r->premadeStartTime_;
        r->complete_ = true;
    }
    if (auto* r = static_cast<UserStatsMatchMaking*>(find(KindMatchMaking))) {
        r->mmDur_ = t - r->mmStartTime_;
        r->complete_ = true;
    }
    if (auto* r = static_cast<UserStatsHeroPicking*>(find(KindHeroPicking))) {
        r->isLeaver_ = 1;
        r->phQuitDur_ = static_cast<uint8_t>(t - r->hpStartTime_);
        r->complete_ = true;
    }
    if (auto* r = static_cast<UserStatsMatch*>(find(KindMatch))) {
        process::UserStatsProcess::closeMatchDuration(*r, t);
        r->complete_ = true;
    }
    if (auto* r = static_cast<UserStatsSession*>(find(KindSession))) {
        // The login stamp turns into a length here: 5000 with t at 8600 becomes 3600. A second
        // pass over the same record would subtract the length instead, so the record must leave
        // the store first.
        r->onlineDur_ = t - r->onlineDur_;
        r->complete_ = true;
    }
    if (auto* r = find(KindFirstLogin))
        r->complete_ = true;
}
