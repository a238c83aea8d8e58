set(SOURCES AuthProcess.cpp MasterLoginState.cpp)
