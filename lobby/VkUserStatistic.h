#pragma once
// The usage-statistics service: the record store, the statistics thread domain, the send of
// finished records and the statistics vote of the quit handshake.
// Owned by the statistics thread once startMessageThread ran; created, initialised, stopped,
// cleaned up and destroyed on the main thread while that thread does not run.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UserStatsData {
class UserStatsBase;
}

class VkUserStatistic
{
public:
    VkUserStatistic();
    ~VkUserStatistic();
    VkUserStatistic(const VkUserStatistic&) = delete;
    VkUserStatistic& operator=(const VkUserStatistic&) = delete;

    void init();
    void startMessageThread();
    void stopMessageThread();
    void cleanUP();

    // Sends every complete record in one message and erases them; returns how many were sent.
    int sendUserStats();
    void on_CoreApp_AboutToQuit_Invoke(std::string file, int line, std::string function);
    void on_UserStatsSend_Success_Notify(std::string file, int line, std::string function);
    // The network module could not deliver a send (or had no address to send it to).
    void on_UserStatsSend_Failed_Notify(std::string file, int line, std::string function);
    void finishOpenRecords();

    // The record store: one record per kind, in ascending kind.
    std::map<int32_t, boost::shared_ptr<UserStatsData::UserStatsBase>> statsMap_;
    bool aboutToQuit_ = false;
    uint32_t (*clock_)();

    // The statistics thread rule: false when the caller may run its body now (no statistics
    // thread runs, or the caller is on it); otherwise the bound copy was posted to the strand.
    static bool hop(const boost::function<void()>& boundCopy);
    static bool isRunning();

    // Seconds since 1970 UTC, low 32 bits, by the system's clock unless set otherwise (null sets
    // it back). Set on the main thread while the statistics thread does not run.
    uint32_t now() const;
    void setClock(uint32_t (*clock)());

private:
    void vote(int line, const char* function);

    std::vector<std::unique_ptr<boost::signals2::scoped_connection>> connections_;
};
