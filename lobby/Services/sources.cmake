set(SOURCES UISvcRegistry.cpp UISvcFactory.cpp)
