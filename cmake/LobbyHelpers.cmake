# Build helpers shared by every folder.

if(LOBBY_USE_CCACHE)
  find_program(CCACHE_PROGRAM ccache)
  if(CCACHE_PROGRAM)
    # Base dir + no hash dir: a fresh clone elsewhere on the same machine still hits the cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
  endif()
endif()

add_compile_options(-Wall -Wextra)

if(LOBBY_SANITIZE)
  add_compile_options(-fsanitize=${LOBBY_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${LOBBY_SANITIZE})
endif()
# Coverage for libFuzzer in every library a fuzz target links; only its programs get the engine.
if(LOBBY_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every executable gets the sanitizer defaults (suppressions for Qt's at-exit allocations).
function(lobby_executable_defaults target)
  if(LOBBY_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
  endif()
endfunction()

# Appends the source list of one folder (its sources.cmake sets SOURCES) to a variable.
macro(lobby_collect_sources outvar)
  foreach(_dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/sources.cmake)
      set(SOURCES "")
      include(${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/sources.cmake)
      foreach(_src ${SOURCES})
        list(APPEND ${outvar} ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/${_src})
      endforeach()
    endif()
  endforeach()
endmacro()

# lobby_add_test(NAME n SOURCES ... LIBS ... LABELS area kind [QT] [ENV k=v ...] [TIMEOUT s])
# QT: links the shared Qt test main (QApplication, offscreen) instead of gtest_main.
function(lobby_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE lobby_qt_test_main)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  lobby_executable_defaults(${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(_env "SDL_AUDIODRIVER=dummy" "QT_QPA_PLATFORM=offscreen" "LOBBY_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
           "LOBBY_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${T_ENV})
  # Lists survive three rounds of argument parsing on the way to the discovered tests;
  # unescaped, each test got only the first label and the first variable.
  string(REPLACE ";" "\\\\\\\\\\\\\\;" _env "${_env}")
  string(REPLACE ";" "\\\\\\\\\\\\\\;" _labels "${T_LABELS}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    # A loaded machine can take seconds to start a sanitized binary just to list its tests.
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES LABELS "${_labels}" ENVIRONMENT "${_env}" TIMEOUT ${T_TIMEOUT})
endfunction()
