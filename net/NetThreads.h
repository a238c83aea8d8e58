#pragma once
// The module's threads live in the program's thread group while they run; their owners join
// them and take them out again.
#include <boost/function.hpp>
#include <boost/thread/thread.hpp>

namespace NetThreads {

boost::thread* create(const boost::function<void()>& body);
// Joins the thread (unless it is the caller), takes it out of the group and deletes it.
void release(boost::thread* thread);

} // namespace NetThreads
