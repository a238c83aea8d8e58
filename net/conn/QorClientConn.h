#pragma once
// The local link the game client connects to while a match runs.

namespace connection {

class QorClientConn
{
public:
    virtual ~QorClientConn() {}
    virtual void init() = 0;
    virtual void close() = 0;
};

} // namespace connection
