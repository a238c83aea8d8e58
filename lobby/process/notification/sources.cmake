set(SOURCES NotificationProcess.cpp)
