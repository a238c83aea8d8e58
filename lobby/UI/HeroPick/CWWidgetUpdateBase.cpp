#include "UI/HeroPick/CWWidgetUpdateBase.h"
