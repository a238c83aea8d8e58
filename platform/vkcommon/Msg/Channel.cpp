#define VK_BUS_DEFINE
#include "Msg/Channel.h"
