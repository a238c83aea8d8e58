#pragma once
// Posts the lobby's usage statistics to the collection address of the network configuration.
#include "conn/PelagoConfigConn.h"
#include "conn/http/UserStatProcessor.h"
#include "logic/IProcessor.h"
#include "protocol/Http/HttpConn.h"

#include <boost/signals2/connection.hpp>

namespace connection {

// sendUserStatsInfo hops to the network message thread; the post itself runs on the HTTP thread.
class PelagoConfigConnImp : public PelagoConfigConn, public protocol::Http::HttpConn
{
public:
    explicit PelagoConfigConnImp(std::unique_ptr<IHttplink> client);
    void init() override;
    void close() override;
    void sendUserStatsInfo(const std::string& text, const std::string& file, int line,
                           const std::string& function) override;

private:
    boost::signals2::scoped_connection wiring_;
};

} // namespace connection
