set(SOURCES CWChat.cpp CWWidgetChatPopup.cpp CWWidgetChatRelatedPages.cpp
  FriendsPanelBacklog.cpp CWWidgetNotificationList.cpp)
# The liked and membership row.
list(APPEND SOURCES CWWidgetLikedAndZu.cpp)
# Friend list tree and rows.
list(APPEND SOURCES ChatMenu.cpp CWChatUserList.cpp CWChatUserListItem.cpp CWChatBlockListItem.cpp)
# Panel header, group tabs and search.
list(APPEND SOURCES CWChatHeader.cpp CWGroupHeaderTips.cpp CWChatGroupHeader.cpp CWChatSearch.cpp CWChatSearchListItem.cpp)
# Net-bar information pop-up.
list(APPEND SOURCES CWNetBarInfoPopup.cpp)
# Friends panel, block list, live and net-bar pages, chat pop-up, side pages and spare widgets.
list(APPEND SOURCES ChatLinks.cpp CWWidgetRecomTreeHeader.cpp CWBlockListHeader.cpp CWAddBlockPopup.cpp
  CWLiveBroadcastPage.cpp CWNetBarPage.cpp CWWidgetChatPopupHeader.cpp CWWidgetNotificationItem.cpp
  CWProfilePopup.cpp CWWidgetChatMorePopupList.cpp CWWidgetChatPopupListItem.cpp CWWidgetChatPopupTeamListItem.cpp)
