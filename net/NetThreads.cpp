/*
 * Starts threads in the shared manager's group and releases them again; a thread that releases
 * itself is detached, since it cannot wait for its own end.
 */
#include "NetThreads.h"

#include "Utils/Thread/ThreadManager.h"

namespace NetThreads {

boost::thread* create(const boost::function<void()>& body)
{
    return ThreadManagerSingleton::getInstance()->create_thread(body);
}

void release(boost::thread* thread)
{
    if (!thread)
        return;
    if (thread->get_id() != boost::this_thread::get_id())
        thread->join();
    else
        thread->detach();
    ThreadManagerSingleton::getInstance()->remove_thread(thread);
    delete thread;
}

} // namespace NetThreads
