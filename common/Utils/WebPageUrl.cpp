/*
 * Looks up the template for a key in the network configuration and hands it to fillUrlTemplate; an
 * empty template gives "" silently, one that does not fit gives "" after a warning.
 */
#include "Utils/WebPageUrl.h"

#include "config/NetConfig.h"

#include <log4cxx/logger.h>

std::string fillWebPageUrl(const std::string& key, const std::vector<connection::UrlValue>& values)
{
    const std::string format = config::NetConfig::getInstance().getQorUrl(key).address;
    if (format.empty())
        return std::string();
    std::string address;
    if (!connection::fillUrlTemplate(format, values, address)) {
        LOG4CXX_WARN(log4cxx::Logger::getLogger("LobbyWebPages"),
                     "web page template \"" << key << "\" does not fit its values; no page loaded");
        return std::string();
    }
    return address;
}
