# The master server's answer: decryption, parse and the processor of the chosen request.
lobby_add_fuzz_replay(NAME fuzz_master_answer SOURCE FuzzMasterAnswer.cpp CORPUS master_answer
  LIBS VkNet OpenSSL::Crypto LABELS http fuzz ENGINE)
