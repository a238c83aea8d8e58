# The master server's answer: decryption, parse and the processor of the chosen request.
lobby_add_fuzz_replay(NAME fuzz_master_answer SOURCE FuzzMasterAnswer.cpp CORPUS master_answer
  LIBS VkNet OpenSSL::Crypto LABELS http fuzz ENGINE)
# A server's bytes as the HTTP link reads them from a connected socket: status, headers, body.
lobby_add_fuzz_replay(NAME fuzz_http_answer SOURCE FuzzHttpAnswer.cpp CORPUS http_answer
  LIBS VkNet httplink LobbyUtils LABELS http fuzz ENGINE)
# The statistics server's answer through its processor.
lobby_add_fuzz_replay(NAME fuzz_stats_answer SOURCE FuzzStatsAnswer.cpp CORPUS stats_answer
  LIBS VkNet LABELS http fuzz ENGINE)
