# The DDS reader: replayed here, and a libFuzzer program in the fuzz build (scripts/fuzz).
add_library(dds_reader_under_test STATIC ${PROJECT_SOURCE_DIR}/lobby/DataResLoader/DDSHandler.cpp)
target_include_directories(dds_reader_under_test PUBLIC ${PROJECT_SOURCE_DIR}/lobby)
target_link_libraries(dds_reader_under_test PUBLIC Qt5::Gui)
lobby_add_fuzz_replay(NAME fuzz_dds_reader SOURCE FuzzDdsReader.cpp CORPUS dds_reader
  LIBS dds_reader_under_test LABELS gamedata fuzz ENGINE)
# The game-data section files through their XML readers and records.
add_library(gamedata_sections_under_test STATIC ${PROJECT_SOURCE_DIR}/lobby/DataResLoader/GameDataXmlDocument.cpp)
target_include_directories(gamedata_sections_under_test PUBLIC ${PROJECT_SOURCE_DIR}/lobby)
target_link_libraries(gamedata_sections_under_test PUBLIC LobbyUtils rapidxml)
lobby_add_fuzz_replay(NAME fuzz_gamedata_section SOURCE FuzzGameDataSection.cpp CORPUS gamedata_section
  LIBS gamedata_sections_under_test LABELS shell fuzz ENGINE)
