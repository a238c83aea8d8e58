#define VK_BUS_DEFINE
#include "Msg/LauncherUpdater.h"
