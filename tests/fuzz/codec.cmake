# The codec fuzz targets: replayed here, and libFuzzer programs in the fuzz build (scripts/fuzz).
lobby_add_fuzz_replay(NAME fuzz_php_parser SOURCE FuzzPhpParser.cpp CORPUS php_parser
  LIBS VkNet LABELS codec fuzz ENGINE)
lobby_add_fuzz_replay(NAME fuzz_chat_user_info SOURCE FuzzChatUserInfo.cpp CORPUS chat_user_info
  LIBS VkNet LABELS codec fuzz ENGINE)
