/*
 * Passes a complete frame from CTcpDataHandler to the processor registered for its command byte,
 * without the five header bytes. A command nobody registered is dropped silently.
 */
#include "protocol/PelagoTcp/CPacketRouter.h"

namespace protocol {
namespace PelagoTcp {

CPacketRouter& CPacketRouter::instance()
{
    // Constructed on first use, so registrations made during static initialisation find the map
    // ready.
    static CPacketRouter router;
    return router;
}

bool CPacketRouter::registerProcessor(unsigned char command, logic::IProcessor* processor)
{
    CPacketRouter& router = instance();
    if (!processor || router.processors_.count(command))
        return false;
    router.processors_[command] = processor;
    return true;
}

void CPacketRouter::onReceivePacket(const char* packet, int size, boost::shared_ptr<void> context)
{
    if (!packet || size < 5)
        return;
    std::map<unsigned char, logic::IProcessor*>::const_iterator it =
        processors_.find(static_cast<unsigned char>(packet[4]));
    if (it == processors_.end())
        return;
    it->second->processData(packet + 5, size - 5, context);
}

} // namespace PelagoTcp
} // namespace protocol
