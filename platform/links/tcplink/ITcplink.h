#pragma once
// TCP client of the transports. One client holds one connection at a time; every callback of its
// data handler arrives on the thread that runs run().
#include <cstdint>

class ITcpDataHandler
{
public:
    virtual ~ITcpDataHandler() {}
    // The connection attempt succeeded.
    virtual void onConnected(int status) = 0;
    // The peer closed the connection or it broke; raised once per connection.
    virtual void onDisconnected(int reason) = 0;
    virtual void onReceive(const char* data, int length) = 0;
    // Bytes of one send went out.
    virtual void onSent(int bytes) = 0;
    // A connection attempt failed (or, from the transports, a send was refused).
    virtual void onError(int code) = 0;
};

class ITcplink
{
public:
    virtual ~ITcplink() {}
    // While disabled, a disconnect asked for by this side is not reported as an event.
    virtual void enable(bool on) = 0;
    virtual void start() = 0;
    // Address in host byte order. Asynchronous: the outcome comes as onConnected or onError.
    virtual bool connect(uint32_t address, uint16_t port) = 0;
    virtual void setDataHandler(ITcpDataHandler* handler) = 0;
    virtual void disconnect() = 0;
    // Blocking client loop; returns after stopRun().
    virtual void run() = 0;
    virtual void stopRun() = 0;
    // Thread-safe; false when no connection takes the bytes.
    virtual bool send(const char* data, int length) = 0;
};

ITcplink* createTcplink();
void destroyTcplink(ITcplink* client);
