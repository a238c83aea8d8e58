#pragma once
// UDP client: sends datagrams and delivers every datagram received, with its sender, on its own
// receive thread.
#include <cstdint>

class IUdpDataHandler
{
public:
    virtual ~IUdpDataHandler() {}
    // Sender address in host byte order and port, then the datagram.
    virtual void onReceive(uint32_t fromAddress, uint16_t fromPort, const char* data, int length) = 0;
};

class IUdplink
{
public:
    virtual ~IUdplink() {}
    // The largest datagram accepted, in bytes.
    virtual void configure(int maxDatagram) = 0;
    virtual void setDataHandler(IUdpDataHandler* handler) = 0;
    // Opens the socket and starts the receive thread.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool sendTo(uint32_t address, uint16_t port, const char* data, int length) = 0;
};

IUdplink* createUdplink();
