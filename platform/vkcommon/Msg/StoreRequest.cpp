#define VK_BUS_DEFINE
#include "Msg/StoreRequest.h"
