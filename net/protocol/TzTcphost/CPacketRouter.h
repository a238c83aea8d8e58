#pragma once
// Frames of the local game link: 16-bit length (command plus body), 16-bit command, body.
#include <map>

#include <tcphost/ITcphost.h>

#include "logic/ISvrProcessor.h"

namespace protocol {
namespace TzTcphost {

// Map filled during static initialisation; callbacks on each local-link server thread.
class CPacketRouter : public ITcpDataRouter
{
public:
    static CPacketRouter& instance();
    static bool registerProcessor(unsigned short command, logic::ISvrProcessor* processor);

    ~CPacketRouter() override;
    int headerSize() override;
    int bodyLength(const char* header) override;
    void onPacket(const char* header, const std::vector<char>& body, TcphostReply reply) override;
    void onClientOpened() override;
    void onClientClosed() override;

    std::map<unsigned short, logic::ISvrProcessor*> processors;
};

} // namespace TzTcphost
} // namespace protocol
