/*
 * Declares the error signals of the bus, each a name with the signature its handlers must match.
 */
#pragma once
// Bus signals of the Error area.
#include "Msg/Bus.h"

namespace Msg {
namespace Error {

// The int carries an EMDescIndex value; that enum lives in Msg/Types.h, which is not included
// here.
VK_BUS_SIGNAL(Fatal_Error_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Global_Error_Notify, void(int, boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Disconnect_Error_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Fatal_Http_Error_UserStatistic_Notify, void(std::string, unsigned int, int, int, bool));
VK_BUS_SIGNAL(Fatal_Http_Error_Notify, void(unsigned int, int, bool));
VK_BUS_SIGNAL(Common_Error_Notify, void(int, VK_LOCATION_ARGS));
} // namespace Error
} // namespace Msg
