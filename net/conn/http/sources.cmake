set(SOURCES TzMasterConnImp.cpp PelagoConfigConnImp.cpp UrlTemplate.cpp)
