#define VK_BUS_DEFINE
#include "Msg/HeroPick.h"
