#define VK_BUS_DEFINE
#include "Msg/PublicRoom.h"
