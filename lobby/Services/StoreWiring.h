#pragma once
// What the product model takes from this layer: the GUI thread, the general pop-up, the artifact
// pages, the UI services and the personal-info signal. The program's store data service
// (StoreDataService::getInstance, defined beside these hooks) is made with them.
#include "Products/StoreHooks.h"

// The bridge's hooks for the product model, every one filled.
StoreHooks storeModelHooks();
