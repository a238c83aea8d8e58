#pragma once
// The program's own UI signals: emitted on the GUI thread only (by UILogic and the UI services
// after their hop), and connected by widgets in their constructors.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <string>

namespace UiMsg {

// A fatal error (Msg::EMDescIndex code) with the location that reported it.
extern boost::signals2::signal<void(int, const std::string&, int, const std::string&)> Fatal_Error_Notify;
// A failed master-server request: request number, error (HTTP status or system error), and
// whether its processor already handled the failure itself.
extern boost::signals2::signal<void(unsigned int, int, bool)> Fatal_Http_Error_Notify;
extern boost::signals2::signal<void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&)>
    Global_Error_Notify;
// After every personal-info answer: ok flag and error code (0 on success).
extern boost::signals2::signal<void(bool, int)> PersonalInfo_Return_Notify;

} // namespace UiMsg
