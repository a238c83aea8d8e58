#include "protocol/TzTcp/CPacketRouter.h"

#include "Utils/DeferredLog.h"

#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// "recv: 1c00, 8": the command in four lowercase hex digits, then the whole frame's size, made by
// hand: no printf, no stream.
template <class Char>
std::size_t receiveText(Char* text, unsigned short command, std::uint32_t size)
{
    static const char kHex[] = "0123456789abcdef";
    const char head[] = "recv: ";
    std::size_t n = 0;
    for (const char* c = head; *c; ++c)
        text[n++] = static_cast<Char>(*c);
    for (int shift = 12; shift >= 0; shift -= 4)
        text[n++] = static_cast<Char>(kHex[(command >> shift) & 0xF]);
    text[n++] = ',';
    text[n++] = ' ';
    char digits[12];
    std::size_t d = 0;
    do
    {
        digits[d++] = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size);
    while (d)
        text[n++] = static_cast<Char>(digits[--d]);
    return n;
}

std::size_t formatReceive(char* out, std::size_t capacity, std::uint32_t command, std::uint32_t size)
{
    char text[32];
    const std::size_t n = receiveText(text, static_cast<unsigned short>(command), size);
    const std::size_t used = n < capacity ? n : capacity;
    std::copy(text, text + used, out);
    return used;
}

// The ordinary way, where nothing takes the line as numbers.
__attribute__((noinline)) void logReceive(unsigned short command, int size, const log4cxx::spi::LocationInfo& where)
{
    static const log4cxx::LevelPtr info = log4cxx::Level::getInfo();
    log4cxx::logchar text[32];
    const std::size_t n = receiveText(text, command, static_cast<std::uint32_t>(size)); // size is at least 4
    // What forcedLog does, but the scratch pool the appenders are handed lives as long as the
    // thread instead of being made and freed (under the library's global lock) for every line.
    thread_local log4cxx::helpers::Pool scratch;
    const log4cxx::LoggerPtr& logger = chatLogger();
    logger->callAppenders(std::make_shared<log4cxx::spi::LoggingEvent>(logger->getName(), info,
                                                                       log4cxx::LogString(text, n), where),
                          scratch);
}

} // namespace

const log4cxx::LoggerPtr& CPacketRouter::receiveLogger()
{
    return chatLogger();
}

void CPacketRouter::onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = commandOf(packet);
    // The logger's cached threshold first: an INFO line that is off costs one comparison.
    if (log4cxx::Logger::isInfoEnabledFor(chatLogger()))
    {
        // Made once: only the ordinary way of logging needs it.
        static const log4cxx::spi::LocationInfo where = LOG4CXX_LOCATION;
        // The log's writer builds the line from the command and the size, with this thread's time
        // and name: the network thread only queues two numbers.
        if (!deferredlog::post("TzTCP", formatReceive, command, static_cast<std::uint32_t>(size)))
            logReceive(command, size, where);
    }
    if (logic::IProcessor* processor = lookup(command))
        processor->processData(packet + 4, size - 4, std::move(context));
}

void CPacketRouter::onReceivePacket(const char* packet, int size, bool lineFoundOn)
{
    if (!packet || size < 4)
        return;
    const unsigned short command = commandOf(packet);
    if (lineFoundOn || log4cxx::Logger::isInfoEnabledFor(chatLogger()))
    {
        // Made once: only the ordinary way of logging needs it.
        static const log4cxx::spi::LocationInfo where = LOG4CXX_LOCATION;
        // The log's writer builds the line from the command and the size, with this thread's time
        // and name: the network thread only queues two numbers.
        if (!deferredlog::post("TzTCP", formatReceive, command, static_cast<std::uint32_t>(size)))
            logReceive(command, size, where);
    }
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
