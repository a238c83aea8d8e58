set(SOURCES CWWidgetHeroProficiencyStar.cpp CWChat.cpp CWWidgetChatPopup.cpp CWWidgetChatRelatedPages.cpp
  CWWidgetNotificationList.cpp)
