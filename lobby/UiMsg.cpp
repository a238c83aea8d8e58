#include "UiMsg.h"

namespace UiMsg {

boost::signals2::signal<void(int, const std::string&, int, const std::string&)> Fatal_Error_Notify;
boost::signals2::signal<void(unsigned int, int, bool)> Fatal_Http_Error_Notify;
boost::signals2::signal<void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&)>
    Global_Error_Notify;
boost::signals2::signal<void(bool, int)> PersonalInfo_Return_Notify;

} // namespace UiMsg
