#define VK_BUS_DEFINE
#include "Msg/TeamFinder.h"
