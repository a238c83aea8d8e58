// The lobby program with a driver for the steps a player clicks on screens the program does not
// have yet: the program's own entry (compiled as lobbyMain) runs unchanged, and a thread reads
// one step a line from the standard input and runs it on the GUI thread through the controller
// or service operation the screen will call. Each step done is logged ("LobbyDriver - done ...").
//   solo <mode>   play alone: the team finder's solo queue in that game mode
//   reconnect     the reconnect prompt's confirm button
#include <boost/shared_ptr.hpp>
#include <log4cxx/logger.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UILogic.h"

int lobbyMain(int argc, char* argv[]);

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyDriver");
    return l;
}

void runStep(const std::string& line)
{
    std::istringstream in(line);
    std::string step;
    in >> step;
    if (step == "solo")
    {
        unsigned int mode = 0;
        in >> mode;
        boost::shared_ptr<UISvcTeamFinder> finder = getUISvcAs<UISvcTeamFinder>(SvcTeamFinder);
        if (!finder)
        {
            LOG4CXX_ERROR(logger(), "no team finder service for " << line);
            return;
        }
        finder->singlePlayerJoinQueue(mode);
    }
    else if (step == "reconnect")
    {
        SingletonT<UILogic>::getInstance()->mainController_.on_ReconnectToGame_click();
    }
    else
    {
        LOG4CXX_ERROR(logger(), "unknown step " << line);
        return;
    }
    LOG4CXX_INFO(logger(), "done " << line);
}

} // namespace

int main(int argc, char* argv[])
{
    // Steps come only once the test has seen the main hall, so the UI dispatcher exists by then.
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line))
            if (!line.empty())
                UILogic::postToUi([line] { runStep(line); });
    }).detach();
    return lobbyMain(argc, argv);
}
