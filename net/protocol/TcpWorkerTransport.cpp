/*
 * Connects a tcplink client and runs its blocking loop on a worker thread. startAndConnect creates
 * the worker, whose body is transportWorkerMain; stopClient ends the loop and gives the worker
 * back, and must come before destroyClient because the loop uses the client.
 */
#include "protocol/TcpWorkerTransport.h"

#include <boost/bind/bind.hpp>

#include "NetThreads.h"

namespace protocol {

TcpWorkerTransport::TcpWorkerTransport()
    : client_(createTcplink()), running_(false), dataHandler_(nullptr), worker_(nullptr), clientStarted_(false)
{
}

TcpWorkerTransport::~TcpWorkerTransport()
{
    stopClient();
    destroyClient();
}

void TcpWorkerTransport::startAndConnect(ITcpDataHandler* handler, uint32_t address, uint16_t port)
{
    if (!client_)
        return;
    if (!clientStarted_)
    {
        client_->enable(true);
        client_->setDataHandler(handler);
        client_->start();
        dataHandler_ = handler;
        clientStarted_ = true;
    }
    // stopClient clears worker_, so a reconnect gets a new thread, while a second connect without
    // a stop keeps the present one.
    if (!worker_)
        worker_ = NetThreads::create(boost::bind(&TcpWorkerTransport::transportWorkerMain, this));
    client_->connect(address, port);
}

void TcpWorkerTransport::stopClient()
{
    if (client_)
    {
        client_->enable(false);
        client_->disconnect();
    }
    // The worker may not have entered the loop yet: stopping whenever a worker exists still ends it.
    if ((running_ || worker_) && client_)
        client_->stopRun();
    running_ = false;
    if (worker_)
    {
        NetThreads::release(worker_);
        worker_ = nullptr;
    }
}

void TcpWorkerTransport::destroyClient()
{
    if (client_)
    {
        // Clearing the pointer makes a second call harmless: a derived destructor may already have
        // freed the client before the base destructor repeats both steps.
        destroyTcplink(client_);
        client_ = nullptr;
    }
}

void TcpWorkerTransport::transportWorkerMain()
{
    running_ = true;
    client_->run();
}

} // namespace protocol
