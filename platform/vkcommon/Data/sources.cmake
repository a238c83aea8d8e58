set(SOURCES ChatStructure.cpp TeamFinderStructure.cpp Notification.cpp GeneralNotification.cpp
  PremadeInviteNotification.cpp NotificationStructure.cpp AddBuddyRequestNotification.cpp PraiseNotification.cpp
  GameRoomNotification.cpp InviteNotification.cpp)
