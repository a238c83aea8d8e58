set(SOURCES UISvcRegistry.cpp UISvcFactory.cpp UpgradesAndStoreRequester.cpp)
