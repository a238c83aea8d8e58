set(SOURCES lobby/P_chat_cmd_disconnected.cpp lobby/P_chat_cmd_player_count.cpp chat/P_net_chat_cl_accept.cpp chat/P_net_chat_ping.cpp chat/P_net_chat_cl_notification.cpp)
