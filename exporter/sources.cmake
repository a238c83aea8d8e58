# herobench: the exporter plug-in. Its code is a static library so the tests link the same objects.
set(HEROBENCH_CORE_SOURCES
  JsonNode.cpp
  TextHelpers.cpp
  GameMessages.cpp
  EntityAccess.cpp
  ExportDriver.cpp
  HeroFile.cpp
  HeroSkillFile.cpp
  HeroGoodsFile.cpp
  MergeFile.cpp
  ShopCatalogue.cpp
  GoodsFile.cpp
  ItemEffectText.cpp)
list(TRANSFORM HEROBENCH_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_library(herobench_core STATIC ${HEROBENCH_CORE_SOURCES})
target_include_directories(herobench_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(herobench_core PUBLIC engine PRIVATE filereplace)

add_library(herobench MODULE ${CMAKE_CURRENT_LIST_DIR}/MainProc.cpp)
set_target_properties(herobench PROPERTIES PREFIX "")
target_link_libraries(herobench PRIVATE herobench_core)

add_executable(herobench-host ${CMAKE_CURRENT_LIST_DIR}/host/HeroBenchHost.cpp)
target_link_libraries(herobench-host PRIVATE Boost::program_options ${CMAKE_DL_LIBS})
lobby_executable_defaults(herobench-host)
add_dependencies(herobench-host herobench)
