# Corpus replays of the codec fuzz targets; scripts/fuzz builds the libFuzzer binaries with clang.
lobby_add_fuzz_replay(NAME fuzz_php_parser SOURCE FuzzPhpParser.cpp CORPUS php_parser
  LIBS VkNet LABELS codec fuzz)
lobby_add_fuzz_replay(NAME fuzz_chat_user_info SOURCE FuzzChatUserInfo.cpp CORPUS chat_user_info
  LIBS VkNet LABELS codec fuzz)
