set(SOURCES
  lobby/P_chat_cmd_disconnected.cpp lobby/P_chat_cmd_player_count.cpp
  chat/P_net_chat_cl_accept.cpp chat/P_net_chat_ping.cpp chat/P_net_chat_cl_notification.cpp
  chat/P_chat_cmd_set_chat_mode_type.cpp channel/P_chat_cmd_left_channel.cpp
  heropicking/P_net_chat_cl_game_lobby_update.cpp)
