#pragma once
// The one-second timers of the processes. They run on the logic io_service like every other
// logic handler. Their clock is the system clock plus an offset that only tests move, so a test
// can step a count-down second by second without sleeping.
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace process {

struct LogicClockTraits
{
    typedef boost::posix_time::ptime time_type;
    typedef boost::posix_time::time_duration duration_type;

    static time_type now()
    {
        return boost::posix_time::microsec_clock::universal_time()
            + boost::posix_time::microseconds(offsetMicros().load());
    }
    static time_type add(const time_type& t, const duration_type& d) { return t + d; }
    static duration_type subtract(const time_type& t1, const time_type& t2) { return t1 - t2; }
    static bool less_than(const time_type& t1, const time_type& t2) { return t1 < t2; }
    static boost::posix_time::time_duration to_posix_duration(const duration_type& d) { return d; }

    // Moved forward by tests only; never moved back.
    static std::atomic<int64_t>& offsetMicros()
    {
        static std::atomic<int64_t> offset(0);
        return offset;
    }
};

typedef boost::asio::basic_deadline_timer<boost::posix_time::ptime, LogicClockTraits> LogicTimer;

// A process outlives none of its timer completions: the io_service outlives the processes and
// runs a cancelled wait's handler later. Completions are bound through this token and dropped
// once the process is gone.
typedef boost::shared_ptr<int> AliveToken;
inline AliveToken aliveToken()
{
    return boost::make_shared<int>(0);
}

template <class T, class F>
auto whileAlive(const AliveToken& token, T* self, F member)
{
    boost::weak_ptr<int> weak = token;
    return [weak, self, member](const boost::system::error_code& error) {
        if (!weak.expired())
            (self->*member)(error);
    };
}

// Moves the timers' clock forward and wakes the io_service's reactor, which otherwise would
// only look at the timers again when the real time of the earliest one has come.
inline void advanceLogicClock(boost::asio::io_service& io, const boost::posix_time::time_duration& by)
{
    LogicClockTraits::offsetMicros() += by.total_microseconds();
    LogicTimer kick(io);
    kick.expires_at(boost::posix_time::ptime(boost::posix_time::min_date_time));
    kick.async_wait([](const boost::system::error_code&) {});
    io.poll();
}

} // namespace process
