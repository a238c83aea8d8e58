#define VK_BUS_DEFINE
#include "Msg/GameStatMsg.h"
