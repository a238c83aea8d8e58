/*
 * Ties the authentication frame format to the shared worker transport: connecting hands handler_
 * to the client, and sending completes the frame's length.
 */
#include "protocol/PelagoTcp/CTcpConn.h"

#include "protocol/PelagoTcp/CAuthPacket.h"

namespace protocol {
namespace PelagoTcp {

CTcpConn::CTcpConn() {}

CTcpConn::~CTcpConn()
{
    // handler_ is destroyed before the base destructor runs, so the client that calls it must be
    // gone by then.
    close();
    destroyClient();
}

void CTcpConn::connect(uint32_t address, uint16_t port)
{
    startAndConnect(&handler_, address, port);
}

void CTcpConn::close()
{
    stopClient();
}

void CTcpConn::send(CAuthPacket& packet)
{
    std::vector<char>* bytes = packet.buffer_.get();
    if (!bytes)
        return;
    if (bytes->size() > 4)
    {
        // The length leaves out its own four bytes: an 8-byte buffer announces 4.
        const uint32_t length = static_cast<uint32_t>(bytes->size() - 4);
        for (int i = 0; i < 4; ++i)
            (*bytes)[static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    if (client_ && !client_->send(bytes->data(), static_cast<int>(bytes->size())) && dataHandler_)
        dataHandler_->onError(0);
}


} // namespace PelagoTcp
} // namespace protocol
