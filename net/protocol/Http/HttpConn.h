#pragma once
// HTTP transport of the master-server and usage-statistics connections. Requests always run on
// the HTTP thread, one at a time; results go to the request's processor or onto the bus.
#include "config/Url.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IHttplink;

namespace logic {
class IProcessor;
}

namespace protocol {
namespace Http {

// Owned by the network module; get and post may be called on any thread and hop to the HTTP thread.
class HttpConn
{
public:
    explicit HttpConn(std::unique_ptr<IHttplink> client);
    virtual ~HttpConn();
    HttpConn(const HttpConn&) = delete;
    HttpConn& operator=(const HttpConn&) = delete;

    void get(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context, bool decrypt);
    void post(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context,
              bool reportFailure);
    bool doPost(std::vector<char>& response, int& error, const std::string& address, const std::string& body,
                int& reason);
    // 0 after decryption; -1 when neither a login cookie nor a game token is known.
    int decrypt(std::string& body);
    std::string keyMaterial();

protected:
    // Runs the job on the HTTP thread, in turn with the requests, while this connection lives: at
    // once when called there, else queued behind the requests already waiting.
    void onHttpThread(const std::function<void()>& job);
    // Registration with the HTTP worker, shared by both HTTP connections' init and close.
    void registerWithWorker();
    void unregisterFromWorker();

    // Runs on the HTTP thread for a failed post whose caller asked for no failure report; it
    // must not reach into the derived object (it can run while that is being destroyed).
    std::function<void()> unreportedPostFailure_;

private:
    // Requests waiting on the HTTP strand hold this; a request runs only while its connection
    // lives, and the destructor waits for the one in progress.
    struct Life
    {
        std::recursive_mutex mutex; // a processor may issue a request on the same connection
        bool alive = true;
    };

    void reportFailure(const config::Url& url, int error, int reason, bool handled);
    void runGet(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context, bool decrypt);
    void runPost(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context,
                 bool reportFailure);

    std::unique_ptr<IHttplink> client_;
    std::shared_ptr<Life> life_;
};

} // namespace Http
} // namespace protocol
