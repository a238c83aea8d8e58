#pragma once
// What every UI service keeps for its bus wiring: the connections it made and a life token for the
// handlers it posts to the GUI thread. Both end with the service, so a replaced or destroyed service
// is never called by the bus or by a handler still queued on the UI dispatcher.
#include <boost/bind/bind.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/weak_ptr.hpp>
#include <utility>
#include <vector>

class UISvcLink
{
public:
    UISvcLink();
    UISvcLink(const UISvcLink&) = delete;
    UISvcLink& operator=(const UISvcLink&) = delete;

    void keep(const boost::signals2::connection& connection);
    // Queues the handler on the UI dispatcher; it runs only while this link still exists.
    void post(const boost::function<void()>& handler) const;
    // A handler (of a timer, say) that does nothing once this link is gone.
    template <class Handler>
    struct Guarded
    {
        boost::weak_ptr<char> alive;
        Handler handler;
        template <class... Args>
        void operator()(Args&&... args)
        {
            if (!alive.expired())
                handler(std::forward<Args>(args)...);
        }
    };
    template <class Handler>
    Guarded<Handler> guard(const Handler& handler) const
    {
        return Guarded<Handler>{alive_, handler};
    }
    // True on the GUI thread (the hop rule's test).
    static bool onUiThread();

private:
    boost::shared_ptr<char> alive_;
    std::vector<boost::signals2::scoped_connection> connections_;
};

// The hop rule: off the GUI thread, post a bound copy of the handler (arguments copied) and return.
#define UISVC_HOP(...)                                                                                                \
    do {                                                                                                              \
        if (!UISvcLink::onUiThread()) {                                                                               \
            link_.post(boost::bind(__VA_ARGS__));                                                                     \
            return;                                                                                                   \
        }                                                                                                             \
    } while (0)

// The caller location of a service's bus request: the service's own source, a line, "Class::op".
#define UISVC_HERE(function) std::string(__FILE__), __LINE__, std::string(function)
