#include "protocol/PelagoTcp/CTcpConn.h"

#include <boost/bind/bind.hpp>

#include "NetThreads.h"

#include "protocol/PelagoTcp/CAuthPacket.h"

namespace protocol {
namespace PelagoTcp {

CTcpConn::CTcpConn()
    : client_(createTcplink()), running_(false), dataHandler_(nullptr), worker_(nullptr), clientStarted_(false)
{
}

CTcpConn::~CTcpConn()
{
    close();
    destroyTcplink(client_);
    client_ = nullptr;
}

void CTcpConn::connect(uint32_t address, uint16_t port)
{
    if (!client_)
        return;
    if (!clientStarted_)
    {
        client_->enable(true);
        client_->setDataHandler(&handler_);
        client_->start();
        dataHandler_ = &handler_;
        worker_ = NetThreads::create(boost::bind(&CTcpConn::transportWorkerMain, this));
        clientStarted_ = true;
    }
    client_->connect(address, port);
}

// A transport that never started has no worker to join.
void CTcpConn::close()
{
    if (client_)
    {
        client_->enable(false);
        client_->disconnect();
    }
    if ((running_ || worker_) && client_)
        client_->stopRun();
    running_ = false;
    if (worker_)
    {
        NetThreads::release(worker_);
        worker_ = nullptr;
    }
}

void CTcpConn::send(CAuthPacket& packet)
{
    std::vector<char>* bytes = packet.buffer_.get();
    if (!bytes)
        return;
    if (bytes->size() > 4)
    {
        const uint32_t length = static_cast<uint32_t>(bytes->size() - 4);
        for (int i = 0; i < 4; ++i)
            (*bytes)[static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    if (client_ && !client_->send(bytes->data(), static_cast<int>(bytes->size())) && dataHandler_)
        dataHandler_->onError(0);
}

void CTcpConn::transportWorkerMain()
{
    running_ = true;
    client_->run();
}

} // namespace PelagoTcp
} // namespace protocol
