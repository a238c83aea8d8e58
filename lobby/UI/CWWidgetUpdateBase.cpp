#include "UI/CWWidgetUpdateBase.h"
