/*
 * Looks up a reply's processor by its command byte and passes on the body, dropping commands
 * nobody registered. Registration goes through instance(), so it works from other files' static
 * initialisers, whatever their order.
 */
#include "protocol/TzUDP/TzUdpPacketRouter.h"

namespace protocol {
namespace TzUDP {

TzUdpPacketRouter& TzUdpPacketRouter::instance()
{
    static TzUdpPacketRouter router;
    return router;
}

bool TzUdpPacketRouter::registerProcessor(unsigned char command, logic::IProcessor* processor)
{
    TzUdpPacketRouter& router = instance();
    if (!processor || router.processors_.count(command))
        return false;
    router.processors_[command] = processor;
    return true;
}

void TzUdpPacketRouter::onReceivePacket(const char* data, int length, boost::shared_ptr<void> context)
{
    // Four bytes are the least that hold a command; a datagram of exactly 4 reaches its processor
    // with a body length of 0.
    if (!data || length < 4)
        return;
    std::map<unsigned char, logic::IProcessor*>::const_iterator it =
        processors_.find(static_cast<unsigned char>(data[3]));
    if (it == processors_.end())
        return;
    it->second->processData(data + 4, length - 4, context);
}

} // namespace TzUDP
} // namespace protocol
