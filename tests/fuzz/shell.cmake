# What another process leaves for a starting lobby: the single-instance block and the request a
# second instance sends.
add_library(single_instance_under_test INTERFACE)
target_include_directories(single_instance_under_test INTERFACE ${PROJECT_SOURCE_DIR}/lobby)
target_link_libraries(single_instance_under_test INTERFACE os)
lobby_add_fuzz_replay(NAME fuzz_single_instance SOURCE FuzzSingleInstance.cpp CORPUS single_instance
  LIBS single_instance_under_test LABELS shell fuzz ENGINE)
# Texts through the Flash bridge: handed to the movie as script and read back.
add_library(flash_script_under_test STATIC ${PROJECT_SOURCE_DIR}/lobby/UI/Toolkit/FlashScript.cpp)
target_include_directories(flash_script_under_test PUBLIC ${PROJECT_SOURCE_DIR}/lobby)
target_link_libraries(flash_script_under_test PUBLIC Qt5::Core)
lobby_add_fuzz_replay(NAME fuzz_flash_text SOURCE FuzzFlashText.cpp CORPUS flash_text
  LIBS flash_script_under_test LABELS window fuzz ENGINE)
