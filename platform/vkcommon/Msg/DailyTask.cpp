#define VK_BUS_DEFINE
#include "Msg/DailyTask.h"
