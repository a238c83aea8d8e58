set(SOURCES TzMasterConnImp.cpp PelagoConfigConnImp.cpp UserStatProcessor.cpp)
