#define VK_BUS_DEFINE
#include "Msg/Lobby.h"
