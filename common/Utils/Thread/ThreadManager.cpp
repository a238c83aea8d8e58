#include "Utils/Thread/ThreadManager.h"

#include <boost/bind/bind.hpp>
#include <cstring>
#include <log4cxx/logger.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Utils/TextConv.h"
#include "config/ConfigDir.h"
#include "os/MessageBox.h"
#include "os/ProcessJob.h"

namespace Utilities {

namespace {
log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("ThreadManager");
    return l;
}
} // namespace

ThreadManager::~ThreadManager()
{
    // A manager dropped without cleanup() still must not leave game clients behind.
    if (job_)
        job_->close();
}

void ThreadManager::createJobObject()
{
    std::unique_ptr<os::ProcessJob> job(new os::ProcessJob());
    if (!job->open()) {
        os::showMessageBox("Could not create job object", "TEST");
        return;
    }
    // The guard beside the program ends the clients' own children with the lobby, however it ends.
    const std::string guard = config::executableDirectory() + "/qor_launch_guard";
    if (::access(guard.c_str(), X_OK) == 0)
        job->setGuard(guard);
    else
        LOG4CXX_WARN(logger(), "no launch guard at " << guard << ": a game client's own children may outlive the lobby");
    job_ = std::move(job);
}

namespace {
boost::thread* createInGroup(boost::thread_group& group, const boost::function<void()>& body)
{
    return group.create_thread(body);
}
} // namespace

ThreadManager::ThreadManager() : startLaunchThread_(createInGroup) {}

void ThreadManager::setLaunchThreadStarter(LaunchThreadStarter starter)
{
    startLaunchThread_ = starter ? starter : createInGroup;
}

boost::thread* ThreadManager::launch(const boost::function<void()>& body)
{
    try {
        return startLaunchThread_.load()(threads_, body);
    } catch (const std::exception& e) {
        // No thread, no completion: the caller takes its own failure road.
        LOG4CXX_ERROR(logger(), "no launch thread for the game client: " << e.what());
        return nullptr;
    }
}

boost::thread* ThreadManager::runProcess(const std::wstring& executable, const std::wstring& arguments,
                                         const std::wstring& folder, boost::function<void()> completion)
{
    return launch(boost::bind(&ThreadManager::runProcessInJob, this, executable, arguments, folder, completion));
}

boost::thread* ThreadManager::runProcess(const std::wstring& executable, const std::vector<std::wstring>& arguments,
                                         const std::wstring& /*folder*/, boost::function<void()> completion)
{
    std::vector<std::string> argv;
    argv.push_back(wideToUtf8(executable));
    for (const auto& a : arguments)
        argv.push_back(wideToUtf8(a));
    return launch(boost::bind(&ThreadManager::runArgvInJob, this, argv, completion));
}

void ThreadManager::runProcessInJob(std::wstring executable, std::wstring arguments, std::wstring /*folder*/,
                                    boost::function<void()> completion)
{
    std::vector<std::string> argv;
    argv.push_back(wideToUtf8(executable));
    for (auto& a : splitArguments(wideToUtf8(arguments)))
        argv.push_back(a);
    runArgvInJob(argv, completion);
}

void ThreadManager::runArgvInJob(std::vector<std::string> argv, boost::function<void()> completion)
{
    pid_t pid = -1;
    try {
        // The client starts in the lobby's own current directory, as it always did.
        os::ProcessJob fallback; // without a job the client still starts, only not tracked
        os::ProcessJob& job = job_ ? *job_ : fallback;
        int err = 0;
        pid = job.spawn(argv, &err);
        if (pid < 0) {
            // One error for the player's eyes; the reason goes with it as a warning.
            LOG4CXX_WARN(logger(), "Game client " << argv[0] << " not started: " << std::strerror(err));
            os::showMessageBox("Could not Create process", "TEST");
        } else {
            int status = job.wait(pid);
            if (status == -1)
                LOG4CXX_WARN(logger(), "Game client " << pid << ": its end could not be waited for");
            else if (WIFEXITED(status))
                LOG4CXX_INFO(logger(), "Game client ended with code " << WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                LOG4CXX_INFO(logger(), "Game client ended by signal " << WTERMSIG(status));
        }
    } catch (const std::exception& e) {
        // Whatever went wrong, the completion still runs: the lobby waits for it.
        LOG4CXX_ERROR(logger(), "game client launch failed: " << e.what());
    }
    if (completion)
        completion();
    // The client has ended; its guard may still hold leftovers of it until they end or the job closes.
    if (pid > 0 && job_)
        job_->release(pid);
}

void ThreadManager::cleanup()
{
    if (job_)
        job_->close();
    threads_.join_all();
}

std::vector<std::string> ThreadManager::splitArguments(const std::string& arguments)
{
    std::vector<std::string> out;
    std::string cur;
    bool inArg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        char c = arguments[i];
        if (c == '\\' && i + 1 < arguments.size() && arguments[i + 1] == '"') {
            cur += '"';
            inArg = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArg)
                out.push_back(cur);
            cur.clear();
            inArg = false;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg)
        out.push_back(cur);
    return out;
}

} // namespace Utilities
