#define VK_BUS_DEFINE
#include "Msg/Tmm.h"
