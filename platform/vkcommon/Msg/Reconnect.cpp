#define VK_BUS_DEFINE
#include "Msg/Reconnect.h"
