set(SOURCES NetHttpThread.cpp HttpConn.cpp SecretMask.cpp)
