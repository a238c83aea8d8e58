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

CPacketRouter::CPacketRouter() : receiveLogger_(log4cxx::Logger::getLogger("TzTCP")) {}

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

} // namespace

void CPacketRouter::logReceive(unsigned short command, int size, const log4cxx::spi::LocationInfo& where) const
{
    // The log's writer builds the line from the command and the size, with this thread's time
    // and name: the network thread only queues two numbers.
    if (deferredlog::post("TzTCP", formatReceive, command, static_cast<std::uint32_t>(size)))
        return;
    // The ordinary way, where nothing takes the line as numbers.
    static const log4cxx::LevelPtr info = log4cxx::Level::getInfo();
    log4cxx::logchar text[32];
    const std::size_t n = receiveText(text, command, static_cast<std::uint32_t>(size)); // size is at least 4
    // What forcedLog does, but the scratch pool the appenders are handed lives as long as the
    // thread instead of being made and freed (under the library's global lock) for every line.
    thread_local log4cxx::helpers::Pool scratch;
    const log4cxx::LoggerPtr& logger = receiveLogger_;
    logger->callAppenders(std::make_shared<log4cxx::spi::LoggingEvent>(logger->getName(), info,
                                                                       log4cxx::LogString(text, n), where),
                          scratch);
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
