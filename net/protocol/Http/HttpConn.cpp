/*
 * Carries out GET and POST requests over one link on the HTTP worker thread and passes the body of
 * a 200 answer to the processor the caller chose. get and post only wrap their arguments into a
 * job; onHttpThread queues it, or runs it at once when already on that thread, and runGet or
 * runPost does the work. Reported failures go out as error messages, with secrets masked in the
 * address. The shared Life object, with its mutex and alive flag, ties queued jobs to the lifetime
 * of the connection.
 */
#include "protocol/Http/HttpConn.h"

#include "Msg/Error.h"
#include "SingletonT.h"
#include "Utils/TextConv.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "httplink/IHttplink.h"
#include "logic/IProcessor.h"
#include "protocol/Http/NetHttpThread.h"
#include "protocol/Http/SecretMask.h"
#include "utils/ResponseCipher.h"

#include <log4cxx/logger.h>

namespace protocol {
namespace Http {

namespace {

NetHttpThread& worker()
{
    return *SingletonT<NetHttpThread>::getInstance();
}

} // namespace

HttpConn::HttpConn(std::unique_ptr<IHttplink> client) : client_(std::move(client)), life_(std::make_shared<Life>()) {}

HttpConn::~HttpConn()
{
    {
        // Waits for a job that is running on the HTTP thread, then marks the connection dead so
        // that queued jobs drop out. The lock is released before unregistering.
        std::lock_guard<std::recursive_mutex> lock(life_->mutex);
        life_->alive = false;
    }
    // A connection deleted without close() must not keep the HTTP thread registered (and running).
    if (SingletonT<NetHttpThread>::isCreated())
        unregisterFromWorker();
}

void HttpConn::registerWithWorker()
{
    worker().registerConn(this);
}

void HttpConn::unregisterFromWorker()
{
    worker().unregisterConn(this);
}

void HttpConn::reportFailure(const config::Url& url, int error, int reason, bool handled)
{
    // The statistics record the address: never with the cookie or token in it.
    Msg::Error::Fatal_Http_Error_UserStatistic_Notify(maskSecrets(url.address, currentSecrets()), url.number, error,
                                                      reason, handled);
    Msg::Error::Fatal_Http_Error_Notify(url.number, error, handled);
}

void HttpConn::onHttpThread(const std::function<void()>& job)
{
    NetHttpThread& w = worker();
    if (!w.isHttpThread()) {
        // The job holds a raw this, so the closure carries its own reference to Life: mutex and
        // flag outlive the connection, and alive is read before anything of the connection is
        // touched.
        std::shared_ptr<Life> life = life_;
        w.strand().post([life, job] {
            std::lock_guard<std::recursive_mutex> lock(life->mutex);
            if (life->alive)
                job();
        });
        return;
    }
    // Taken a second time when a processor starts another request on this connection from inside
    // its callback, which is why the mutex is recursive; a plain one would deadlock here.
    std::lock_guard<std::recursive_mutex> lock(life_->mutex);
    job();
}

void HttpConn::get(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context, bool decrypt)
{
    // The url is copied because the caller's reference may be gone when the job runs. The
    // processor is captured as a bare pointer and must live until then.
    onHttpThread([this, url, processor, context, decrypt] { runGet(url, processor, context, decrypt); });
}

void HttpConn::runGet(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context,
                      bool decrypt)
{
    // Both stay -1 until something sets them. A 404 answer gives error 404 and reason -1; a
    // failing link puts its own codes in both.
    int error = -1;
    int reason = -1;
    const std::wstring address = utf8ToWide(url.address);
    bool failed = true;
    if (!client_->get(address.c_str())) {
        error = client_->lastError();
        reason = client_->lastErrorReason();
    } else if (!client_->statusCode(&error)) {
        error = client_->lastError();
        reason = client_->lastErrorReason();
    } else if (error == 200) {
        failed = false;
    }
    if (failed) {
        // One line per failed request, so a stalled sign-in always says why (a refused
        // certificate, a name not found, ...).
        const std::string why = client_->lastErrorText();
        LOG4CXX_ERROR(log4cxx::Logger::getLogger("get"), "error url = " << maskSecrets(url.address, currentSecrets())
                                                                        << " error = " << error
                                                                        << " errorReason = " << reason
                                                                        << (why.empty() ? "" : ": ") << why);
        // The processor hears of the failure first, and its answer becomes the handled flag in
        // both messages.
        const bool handled = processor ? processor->onRequestFailed(error) : false;
        reportFailure(url, error, reason, handled);
        return;
    }
    if (!processor)
        return;
    // The body is moved out of the link and decrypted in place: the answer is held once.
    std::string body;
    if (!client_->takeBody(&body))
        return;
    // this-> is needed because the parameter decrypt hides the method of the same name. A nonzero
    // result means the method has already raised the error, so the processor is not called.
    if (decrypt && this->decrypt(body) != 0)
        return;
    processor->processData(body.data(), static_cast<int>(body.size()), context);
}

void HttpConn::post(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context,
                    bool reportFailureFlag)
{
    onHttpThread([this, url, processor, context, reportFailureFlag] {
        runPost(url, processor, context, reportFailureFlag);
    });
}

void HttpConn::runPost(const config::Url& url, logic::IProcessor* processor, boost::shared_ptr<void> context,
                       bool reportFailureFlag)
{
    int reason = -1;
    int error = -1;
    std::vector<char> response;
    if (doPost(response, error, url.address, url.body, reason)) {
        if (processor)
            processor->processData(response.data(), static_cast<int>(response.size()), context);
        return;
    }
    // The quiet path: the hook is called if one is set, and there is no log line and no error
    // message. Unlike runGet, neither path here calls onRequestFailed.
    if (!reportFailureFlag) {
        if (unreportedPostFailure_)
            unreportedPostFailure_();
        return;
    }
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("post"), "error url = " << maskSecrets(url.address, currentSecrets())
                                                                     << " error = " << error
                                                                     << "errorReason = " << reason);
    reportFailure(url, error, reason, false);
}

bool HttpConn::doPost(std::vector<char>& response, int& error, const std::string& address, const std::string& body,
                      int& reason)
{
    reason = -1;
    int status = -1;
    const std::wstring wide = utf8ToWide(address);
    if (!client_->post(wide.c_str(), body.data(), static_cast<int>(body.size()))) {
        status = client_->lastError();
        reason = client_->lastErrorReason();
        error = status;
        return false;
    }
    if (!client_->statusCode(&status)) {
        status = client_->lastError();
        reason = client_->lastErrorReason();
        error = status;
        return false;
    }
    if (status != 200) {
        error = status;
        return false;
    }
    client_->readBody(&response);
    return true;
}

std::string HttpConn::keyMaterial()
{
    std::vector<char> raw;
    client_->queryInfo(1, &raw);
    return utils::stripNulBytes(raw);
}

int HttpConn::decrypt(std::string& body)
{
    const auto& net = SingletonT<VkNet>::getInstance();
    // atomic_load takes a reference of its own, so the text stays alive even if another thread
    // replaces the shared pointer meanwhile. Either of the two is enough to go on.
    const boost::shared_ptr<std::string> cookie = boost::atomic_load(&net->loginCookie_);
    const boost::shared_ptr<std::string> token = boost::atomic_load(&net->gameToken_);
    if (!cookie && !token) {
        Msg::Error::Fatal_Error_Notify(8, __FILE__, __LINE__, "protocol::Http::HttpConn::decrypt");
        return -1;
    }
    const std::string material = keyMaterial();
    const std::string keyText = cookie ? *cookie : std::string();
    // An empty body counts as success with nothing to decrypt, but it gets here only after the
    // login check above.
    if (body.empty())
        return 0;
    utils::decryptResponseBodyInPlace(config::NetConfig::getInstance().getResponseSecret(), keyText, material, body);
    return 0;
}

} // namespace Http
} // namespace protocol
