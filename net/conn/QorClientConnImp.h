#pragma once
// The local link the game client connects to; announces its port for the client's command line.
#include "conn/QorClientConn.h"
#include "protocol/TzTcphost/CTcphost.h"

namespace connection {

// init on the network message thread; frames on the server thread.
class QorClientConnImp : public QorClientConn, public protocol::TzTcphost::CTcphost
{
public:
    void init() override;
    // The server and its thread run on until the module shuts down.
    void close() override {}
};

} // namespace connection
