#include "UI/CWWidgetCurrentStatus.h"
