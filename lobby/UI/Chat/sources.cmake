set(SOURCES CWWidgetHeroProficiencyStar.cpp CWChat.cpp CWWidgetChatPopup.cpp CWWidgetChatRelatedPages.cpp
  CWWidgetNotificationList.cpp)
# Identity and status badges.
list(APPEND SOURCES CWWidgetUserIdentifier.cpp CWWidgetCurrentStatus.cpp CWWidgetPraisedIcon.cpp CWWidgetLikedAndZu.cpp)
