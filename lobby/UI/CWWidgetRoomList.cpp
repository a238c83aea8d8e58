#include "UI/CWWidgetRoomList.h"
