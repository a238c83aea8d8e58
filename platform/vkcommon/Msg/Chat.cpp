#define VK_BUS_DEFINE
#include "Msg/Chat.h"
