# Whole-stream fuzz targets of the network module: bytes through the real framing, routers and
# registered processors. Replayed here; the fuzz build (scripts/fuzz) runs them with libFuzzer.
lobby_add_fuzz_replay(NAME fuzz_chat_stream SOURCE FuzzChatStream.cpp CORPUS chat_stream
  LIBS VkNet LABELS net fuzz ENGINE)
lobby_add_fuzz_replay(NAME fuzz_auth_stream SOURCE FuzzAuthStream.cpp CORPUS auth_stream
  LIBS VkNet LABELS net fuzz ENGINE)
lobby_add_fuzz_replay(NAME fuzz_gamelink_stream SOURCE FuzzGameLinkStream.cpp CORPUS gamelink_stream
  LIBS VkNet links LABELS net fuzz ENGINE)
# The game server's datagrams through the UDP transport's sender check and router.
lobby_add_fuzz_replay(NAME fuzz_gameserver_reply SOURCE FuzzGameServerReply.cpp CORPUS gameserver_reply
  LIBS VkNet LABELS net fuzz ENGINE)
