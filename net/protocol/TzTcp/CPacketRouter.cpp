#include "protocol/TzTcp/CPacketRouter.h"

#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>
#include <cstddef>
#include <memory>
#include <utility>

namespace protocol {
namespace TzTcp {

CPacketRouter& CPacketRouter::instance()
{
    static CPacketRouter router;
    return router;
}

bool CPacketRouter::registerProcessor(unsigned short command, logic::IProcessor* processor)
{
    if (!processor || processors_.count(command))
        return false;
    processors_[command] = processor;
    std::unique_ptr<logic::IProcessor*[]>& page = pages_[command >> 8];
    if (!page)
        page.reset(new logic::IProcessor*[256]());
    page[command & 0xFF] = processor;
    return true;
}

logic::IProcessor* CPacketRouter::lookupMap(unsigned short command) const
{
    // Entered into the map directly, not through registerProcessor.
    std::map<unsigned short, logic::IProcessor*>::const_iterator it = processors_.find(command);
    return it == processors_.end() ? nullptr : it->second;
}

namespace {

const log4cxx::LoggerPtr& chatLogger()
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzTCP");
    return logger;
}

unsigned short commandOf(const char* packet)
{
    return static_cast<unsigned short>(static_cast<unsigned char>(packet[2]) |
                                       (static_cast<unsigned char>(packet[3]) << 8));
}

// "recv: 1c00, 8": the command in four lowercase hex digits, then the whole frame's size. The
// text is made by hand and handed over as the log's own string: no printf, no stream and no
// conversion of the text on the network thread.
void logReceive(unsigned short command, int size, const log4cxx::spi::LocationInfo& where)
{
    static const char kHex[] = "0123456789abcdef";
    static const log4cxx::LevelPtr info = log4cxx::Level::getInfo();
    log4cxx::logchar text[32] = {'r', 'e', 'c', 'v', ':', ' '};
    std::size_t n = 6;
    for (int shift = 12; shift >= 0; shift -= 4)
        text[n++] = static_cast<log4cxx::logchar>(kHex[(command >> shift) & 0xF]);
    text[n++] = ',';
    text[n++] = ' ';
    char digits[12];
    std::size_t d = 0;
    unsigned int value = static_cast<unsigned int>(size); // at least 4 here
    do
    {
        digits[d++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    while (d)
        text[n++] = static_cast<log4cxx::logchar>(digits[--d]);
    // What forcedLog does, but the scratch pool the appenders are handed lives as long as the
    // thread instead of being made and freed (under the library's global lock) for every line.
    thread_local log4cxx::helpers::Pool scratch;
    const log4cxx::LoggerPtr& logger = chatLogger();
    logger->callAppenders(std::make_shared<log4cxx::spi::LoggingEvent>(logger->getName(), info,
                                                                       log4cxx::LogString(text, n), where),
                          scratch);
}

} // namespace

void CPacketRouter::onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = commandOf(packet);
    // The logger's cached threshold first: an INFO line that is off costs one comparison.
    if (log4cxx::Logger::isInfoEnabledFor(chatLogger()))
        logReceive(command, size, LOG4CXX_LOCATION);
    if (logic::IProcessor* processor = lookup(command))
        processor->processData(packet + 4, size - 4, std::move(context));
}

void CPacketRouter::onReceivePacket(const char* packet, int size)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = commandOf(packet);
    if (log4cxx::Logger::isInfoEnabledFor(chatLogger()))
        logReceive(command, size, LOG4CXX_LOCATION);
    if (logic::IProcessor* processor = lookup(command))
        processor->processData(packet + 4, size - 4, boost::shared_ptr<void>());
}

void CPacketRouter::onConnectionEvent1(int)
{
    connectionEvent();
}

void CPacketRouter::onConnectionEvent2(int)
{
    connectionEvent();
}

void CPacketRouter::onConnectionEvent3(int)
{
    connectionEvent();
}

void CPacketRouter::connectionEvent()
{
    if (logic::IProcessor* processor = lookup(kDisconnectCommand))
        processor->processData(nullptr, 0, boost::shared_ptr<void>());
}

} // namespace TzTcp
} // namespace protocol
