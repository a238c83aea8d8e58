/*
 * Tells the tcphost server how to cut a frame and passes each body to the processor registered for
 * its command. The server asks headerSize() and bodyLength() for the sizes, then onPacket() looks
 * the command up and drops unknown ones without a reply.
 */
#include "protocol/TzTcphost/CPacketRouter.h"

#include "Msg/GameStatMsg.h"

namespace protocol {
namespace TzTcphost {

namespace {
// Little-endian: bytes 34 12 give 0x1234. The unsigned casts keep a byte of 0x80 or more from
// being sign-extended into the high half.
unsigned short wordAt(const char* p)
{
    return static_cast<unsigned short>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
} // namespace

CPacketRouter& CPacketRouter::instance()
{
    static CPacketRouter router;
    return router;
}

bool CPacketRouter::registerProcessor(unsigned short command, logic::ISvrProcessor* processor)
{
    CPacketRouter& router = instance();
    if (!processor || router.processors.count(command))
        return false;
    router.processors[command] = processor;
    return true;
}

CPacketRouter::~CPacketRouter()
{
    processors.clear();
}

int CPacketRouter::headerSize()
{
    return 4;
}

int CPacketRouter::bodyLength(const char* header)
{
    if (!header)
        return 0;
    const int length = wordAt(header);
    // The field counts the two command bytes already in the header, so 10 means an 8-byte body; 0
    // and 1 would go negative and count as no body.
    return length < 2 ? 0 : length - 2;
}

void CPacketRouter::onPacket(const char* header, const std::vector<char>& body, TcphostReply reply)
{
    if (!header)
        return;
    std::map<unsigned short, logic::ISvrProcessor*>::const_iterator it = processors.find(wordAt(header + 2));
    if (it == processors.end())
        return;
    // Processors get a null pointer with size 0 when a frame has no body, so they must test the
    // size before reading.
    it->second->processData(body.empty() ? nullptr : body.data(), static_cast<int>(body.size()), reply);
}

void CPacketRouter::onClientOpened()
{
    Msg::GameStatMsg::GameIPC_Client_Notify(true);
}

void CPacketRouter::onClientClosed()
{
    Msg::GameStatMsg::GameIPC_Client_Notify(false);
}

} // namespace TzTcphost
} // namespace protocol
