#include "UI/TMM/CWWidgetRoomList.h"
