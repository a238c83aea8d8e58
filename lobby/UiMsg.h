#pragma once
// The program's own UI signals: emitted on the GUI thread only (by UILogic after its hop), and
// connected by widgets in their constructors.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <string>

namespace UiMsg {

extern boost::signals2::signal<void(int, const std::string&, int, const std::string&)> Fatal_Error_Notify;
extern boost::signals2::signal<void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&)>
    Global_Error_Notify;

} // namespace UiMsg
