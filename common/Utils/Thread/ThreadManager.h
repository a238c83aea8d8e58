#pragma once
// The program's thread group (logic, statistics and game-launch threads) and the job in which
// every game client runs, so that no game client outlives the lobby.
#include <boost/function.hpp>
#include <boost/thread/thread.hpp>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "SingletonT.h"

namespace os {
class ProcessJob;
}

namespace Utilities {

// Owned by the main thread. The group is locked by boost::thread_group itself; the job is opened
// on the main thread before any launch thread exists and closed only in cleanup().
class ThreadManager
{
public:
    ThreadManager();
    ~ThreadManager();
    ThreadManager(const ThreadManager&) = delete;
    ThreadManager& operator=(const ThreadManager&) = delete;

    // boost::thread_group operations for the owners of long-lived threads.
    template <typename F>
    boost::thread* create_thread(F threadfunc)
    {
        return threads_.create_thread(threadfunc);
    }
    void add_thread(boost::thread* thread) { threads_.add_thread(thread); }
    // The owner joins and deletes the thread after removing it.
    void remove_thread(boost::thread* thread) { threads_.remove_thread(thread); }
    void join_all() { threads_.join_all(); }
    std::size_t size() const { return threads_.size(); }

    // Opens the job; a failure is reported in the log and game clients then run outside it.
    void createJobObject();

    // Starts the game client on a new launch thread and returns at once. The argument text is
    // split like a command line (blanks, double quotes) and never passed through a shell.
    // completion runs once on the launch thread, after the client ended or failed to start.
    // Returns null, with an ERROR line and no completion, when no launch thread could be made.
    boost::thread* runProcess(const std::wstring& executable, const std::wstring& arguments,
                              const std::wstring& folder, boost::function<void()> completion);

    // The same with the arguments already split (config::CommonConfig::getGameArgs).
    boost::thread* runProcess(const std::wstring& executable, const std::vector<std::wstring>& arguments,
                              const std::wstring& folder, boost::function<void()> completion);

    // Body of a launch thread.
    void runProcessInJob(std::wstring executable, std::wstring arguments, std::wstring folder,
                         boost::function<void()> completion);
    void runArgvInJob(std::vector<std::string> argv, boost::function<void()> completion);

    // Ends every game client still in the job, then joins every thread of the group.
    void cleanup();

    // Blanks separate arguments; a double-quoted span keeps its blanks; \" is a literal quote.
    static std::vector<std::string> splitArguments(const std::string& arguments);

    // What makes a launch thread in the group: a new thread of the group unless set otherwise
    // (null sets that back). Tests set one that fails as the system does when no thread can be
    // made (boost::thread_resource_error).
    typedef boost::thread* (*LaunchThreadStarter)(boost::thread_group& group, const boost::function<void()>& body);
    void setLaunchThreadStarter(LaunchThreadStarter starter);

private:
    boost::thread* launch(const boost::function<void()>& body);

    boost::thread_group threads_;
    std::unique_ptr<os::ProcessJob> job_;
    // Set on the main thread, read on the logic thread that launches.
    std::atomic<LaunchThreadStarter> startLaunchThread_;
};

} // namespace Utilities

typedef SingletonT<Utilities::ThreadManager> ThreadManagerSingleton;
