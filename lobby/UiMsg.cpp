#define VK_BUS_DEFINE
#include "UiMsg.h"
