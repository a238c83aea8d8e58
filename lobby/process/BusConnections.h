#pragma once
// The bus connections of one process, released with it: a signal emitted after the logic core's
// clean-up then finds no handler of a deleted process.
#include <boost/signals2/connection.hpp>

#include <vector>

namespace process {

class BusConnections
{
public:
    BusConnections() = default;
    BusConnections(const BusConnections&) = delete;
    BusConnections& operator=(const BusConnections&) = delete;
    ~BusConnections()
    {
        for (boost::signals2::connection& c : connections_)
            c.disconnect();
    }

    BusConnections& operator+=(const boost::signals2::connection& c)
    {
        connections_.push_back(c);
        return *this;
    }

private:
    std::vector<boost::signals2::connection> connections_;
};

} // namespace process
