#define VK_BUS_DEFINE
#include "Msg/Error.h"
