/*
 * Logs the body of a statistics answer, reports success to the lobby, then writes the body to the
 * console.
 */
#include "conn/http/UserStatProcessor.h"

#include "Msg/Lobby.h"
#include "os/ConsoleLine.h"
#include "utils/LogText.h"

#include <log4cxx/logger.h>

namespace protocol {
namespace PelagoHttp {
namespace processors {

void UserStatProcessor::processData(const char* data, int length, boost::shared_ptr<void> context)
{
    // Null data or a non-positive length becomes an empty string, so an empty answer still reaches
    // the success notification below.
    const std::string answer = data && length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
    LOG4CXX_DEBUG(log4cxx::Logger::getLogger("UserStatPacket"), utils::logText(answer));
    Msg::Lobby::UserStatsSend_Success_Notify(__FILE__, __LINE__,
                                             "protocol::PelagoHttp::processors::UserStatProcessor::processData");
    os::writeConsoleLine(answer);
    context.reset();
}

} // namespace processors
} // namespace PelagoHttp
} // namespace protocol

