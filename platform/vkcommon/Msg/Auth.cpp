#define VK_BUS_DEFINE
#include "Msg/Auth.h"
