set(SOURCES AuthProcess.cpp MasterLoginState.cpp LaunchProxyReader.cpp)
