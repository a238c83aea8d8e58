/*
 * Sends usage statistics handed over by a message signal to the configured collection address.
 * init registers with the HTTP worker and then connects the signal; sendUserStatsInfo moves to the
 * message thread, builds the URL from the text and posts it. A missing address is reported both as
 * an error and as a failed send.
 */
#include "conn/http/PelagoConfigConnImp.h"

#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "httplink/IHttplink.h"

#include <boost/bind/bind.hpp>

namespace connection {

using namespace boost::placeholders;

namespace {

// The statistics service waits for an outcome at quit: an undelivered send is one too.
void reportUndelivered(int line)
{
    Msg::Lobby::UserStatsSend_Failed_Notify(__FILE__, line, "connection::PelagoConfigConnImp::sendUserStatsInfo");
}

} // namespace

PelagoConfigConnImp::PelagoConfigConnImp(std::unique_ptr<IHttplink> client) : HttpConn(std::move(client))
{
    // The callback captures nothing, so it does not depend on this object still being there. The
    // line it reports is this one, whichever post failed.
    unreportedPostFailure_ = [] { reportUndelivered(__LINE__); };
}

void PelagoConfigConnImp::init()
{
    registerWithWorker();
    wiring_ = Msg::Lobby::Net_UserStatsSend_Invoke.connect(
        boost::bind(&PelagoConfigConnImp::sendUserStatsInfo, this, _1, _2, _3, _4));
}

void PelagoConfigConnImp::close()
{
    unregisterFromWorker();
}

void PelagoConfigConnImp::sendUserStatsInfo(const std::string& text, const std::string& file, int line,
                                            const std::string& function)
{
    VKNET_HOP(&PelagoConfigConnImp::sendUserStatsInfo, this, text, file, line, function);
    const config::Url url = config::NetConfig::getInstance().getUserStatsCollectUrl(text);
    if (url.address.empty()) {
        Msg::Error::Common_Error_Notify(2, __FILE__, __LINE__, "connection::PelagoConfigConnImp::sendUserStatsInfo");
        reportUndelivered(__LINE__);
        return;
    }
    post(url, SingletonT<protocol::PelagoHttp::processors::UserStatProcessor>::getInstance().get(),
         boost::shared_ptr<void>(), false);
}

} // namespace connection
