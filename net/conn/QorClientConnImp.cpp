/*
 * Starts the local host first, then announces the port that host reports.
 */
#include "conn/QorClientConnImp.h"

#include "Msg/GameStatMsg.h"

namespace connection {

void QorClientConnImp::init()
{
    start();
    Msg::GameStatMsg::GameIPC_Ready_Notify(port(), "conn\\QorClientConnImp", __LINE__, "connection::QorClientConnImp::init");
}

} // namespace connection
