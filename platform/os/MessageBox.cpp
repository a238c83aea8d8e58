/*
 * Logs caption and text as one ERROR entry through a logger looked up once.
 */
#include "os/MessageBox.h"

#include <log4cxx/logger.h>

namespace os {

void showMessageBox(const std::string& text, const std::string& caption)
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("System");
    LOG4CXX_ERROR(logger, "[" << caption << "] " << text);
}

} // namespace os
