#define VK_BUS_DEFINE
#include "Msg/Notfication.h"
