#include "UI/Chat/CWWidgetCurrentStatus.h"
