# Build helpers shared by every folder.

if(LOBBY_USE_CCACHE)
  find_program(CCACHE_PROGRAM ccache)
  if(CCACHE_PROGRAM)
    # The settings are in the launcher (a shell script: cmake -E env cost a tenth of a second a file).
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/ccache-launch ${CMAKE_SOURCE_DIR} ${CCACHE_PROGRAM})
  endif()
endif()

add_compile_options(-Wall -Wextra)

if(LOBBY_SANITIZE)
  add_compile_options(-fsanitize=${LOBBY_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${LOBBY_SANITIZE})
  # Sanitizer reports need file and line in every frame, which line tables give; full type and
  # variable information would double the objects and the link time. -DLOBBY_SANITIZE_DEBUG=-g for gdb.
  set(LOBBY_SANITIZE_DEBUG -g1 CACHE STRING "debug information of a sanitizer build")
  add_compile_options(${LOBBY_SANITIZE_DEBUG})
endif()
# Coverage for libFuzzer in every library a fuzz target links; only its programs get the engine.
if(LOBBY_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links the sanitized, debug-information-heavy programs several times faster than ld.bfd.
find_program(LOBBY_LLD ld.lld)
if(LOBBY_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Relative relocations packed (DT_RELR): a position-independent object's pointers into itself
# (vtables, type information, tables of strings) took one 24-byte entry each, which the loader reads
# through at every start; packed, a run of them takes a bit each. Every link gets the object that names
# glibc's version for it (cmake/glibc-relr-ref.S); a toolchain whose program does not link or start
# with it links unpacked, as before.
function(_lobby_packed_relocations)
  if(NOT LOBBY_LLD)
    return()
  endif()
  set(_dir ${CMAKE_BINARY_DIR}/relr-check)
  set(_object ${CMAKE_BINARY_DIR}/glibc-relr-ref.o)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -c ${PROJECT_SOURCE_DIR}/cmake/glibc-relr-ref.S -o ${_object}
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT _rc EQUAL 0)
    message(STATUS "Packed relative relocations: off (cmake/glibc-relr-ref.S did not assemble)")
    return()
  endif()
  # A pointer into the program itself is a relative relocation; the check runs it.
  file(WRITE ${_dir}/check.cpp "static const char text[] = \"ok\";\nconst char* volatile p = text;\n"
       "int main() { return p[0] == 'o' ? 0 : 1; }\n")
  try_run(LOBBY_RELR_RUN LOBBY_RELR_BUILT ${_dir} ${_dir}/check.cpp
          CMAKE_FLAGS -DCMAKE_POSITION_INDEPENDENT_CODE=ON
          LINK_OPTIONS -pie -fuse-ld=lld LINKER:--pack-dyn-relocs=relr ${_object})
  if(LOBBY_RELR_BUILT AND LOBBY_RELR_RUN EQUAL 0)
    message(STATUS "Packed relative relocations: on")
    add_link_options(LINKER:--pack-dyn-relocs=relr ${_object})
  else()
    message(STATUS "Packed relative relocations: off (a program linked with them did not start)")
  endif()
endfunction()
_lobby_packed_relocations()

# Shipped builds (no sanitizer): the linker's optimised hash tables, and our own shared libraries
# bind calls to their own functions inside themselves, so the dynamic loader looks up and patches
# only what crosses a library's edge. Their inline functions and template copies stay inside them
# (each user has its own): half the exported symbols went, with the pages of the symbol tables the
# loader reads at every start. The linker keeps start-up and cold code apart from the rest, so the
# code a start runs lies on fewer pages. Not under the sanitizers: their programs are linked at a fixed
# address (below), where a function's address taken in the program and in the library would differ.
function(lobby_shared_library_defaults target)
  if(NOT LOBBY_SANITIZE AND NOT LOBBY_FUZZ)
    target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
    target_compile_options(${target} PRIVATE -fvisibility-inlines-hidden)
  endif()
  lobby_layout_defaults(${target})
  lobby_local_template_copies(${target})
endfunction()
if(NOT LOBBY_SANITIZE AND NOT LOBBY_FUZZ)
  add_link_options(LINKER:-O1)
  if(LOBBY_LLD)
    add_link_options(LINKER:-z,keep-text-section-prefix)
  endif()
endif()

# ---- Code layout of shipped builds (compile and link flags of our own code) ----
# The kernel maps code in blocks around each page a start touches, so start-up functions spread
# over the whole program made nearly all of our code resident by the time the hall showed. Each
# function gets a section of its own and lld lays the ones a start runs side by side, in the order
# of cmake/startup-order.txt (scripts/startup-order records it from a run); the rest stays on disk
# until used. A function missing from the list is placed after them and works the same.
set(LOBBY_STARTUP_ORDER ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
if(NOT LOBBY_SANITIZE AND NOT LOBBY_FUZZ)
  add_compile_options(-ffunction-sections)
  if(LOBBY_LLD AND EXISTS ${LOBBY_STARTUP_ORDER})
    add_link_options(LINKER:--symbol-ordering-file=${LOBBY_STARTUP_ORDER} LINKER:--no-warn-symbol-ordering)
    set(LOBBY_LAYOUT_LINK_DEPENDS ${LOBBY_STARTUP_ORDER})
  endif()
endif()
# A new list relinks the programs and libraries that ship (the two functions around call this).
function(lobby_layout_defaults target)
  if(LOBBY_LAYOUT_LINK_DEPENDS)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${LOBBY_LAYOUT_LINK_DEPENDS})
  endif()
endfunction()
# Our shared libraries export no weak functions: template functions and other out-of-line copies
# that every user compiles for itself. Their long names were three quarters of VkNet's dynamic
# string table, which the loader reads through while it binds the library's own type information
# and vtables. Their calls inside the library bind there already (-Bsymbolic-functions). Nor the
# virtual tables and type information of class templates' instances, which every user emits for
# itself too: they were two thirds of what remained of VkNet's dynamic string table, and their
# relocations inside the library now need no look-up (cmake/local-template-copies says which).
find_program(LOBBY_CXXFILT c++filt)
function(lobby_local_template_copies target)
  if(LOBBY_SANITIZE OR LOBBY_FUZZ)
    return()
  endif()
  # Its objects and the static libraries linked into it (theirs as well as its own).
  set(_static "")
  set(_walk ${target})
  while(_walk)
    list(POP_FRONT _walk _t)
    get_target_property(_libs ${_t} LINK_LIBRARIES)
    get_target_property(_ilibs ${_t} INTERFACE_LINK_LIBRARIES)
    foreach(_lib ${_libs} ${_ilibs})
      if(TARGET ${_lib} AND NOT _lib IN_LIST _static)
        get_target_property(_type ${_lib} TYPE)
        if(_type STREQUAL "STATIC_LIBRARY")
          list(APPEND _static ${_lib})
          list(APPEND _walk ${_lib})
        endif()
      endif()
    endforeach()
  endwhile()
  set(_files "$<TARGET_OBJECTS:${target}>")
  foreach(_lib ${_static})
    list(APPEND _files "$<TARGET_FILE:${_lib}>")
  endforeach()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir)
  file(GENERATE OUTPUT ${_dir}/objects.txt CONTENT "$<JOIN:${_files},\n>\n")
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/local-template-copies ${CMAKE_NM} ${LOBBY_CXXFILT}
            ${_dir}/objects.txt ${_dir}/local-copies.map
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  target_link_options(${target} PRIVATE LINKER:--version-script=${_dir}/local-copies.map)
  # A changed rule writes the script again (the command runs before each link of the target).
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_dir}/objects.txt
               ${PROJECT_SOURCE_DIR}/cmake/local-template-copies)
endfunction()
# ---- end of the code layout ----

# Every executable gets the sanitizer defaults (suppressions for Qt's at-exit allocations).
# Sanitized executables are linked at a fixed address: as position-independent executables, every
# start of a test program spent most of its CPU applying millions of relocations, and CTest starts
# a program once per test.
function(lobby_executable_defaults target)
  if(LOBBY_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    target_link_options(${target} PRIVATE -no-pie)
  endif()
  lobby_layout_defaults(${target})
endfunction()

# Unity builds: a heavy target compiles its sources a batch at a time, so the Qt, Boost and bus
# headers are parsed, and their inline functions and templates compiled, once per batch instead of
# once per file. Most of a first build's CPU went there. Sources of one target share a translation
# unit: names with internal linkage must be unique within the target, and a source must not rely on
# a macro another one defines. -DLOBBY_UNITY_BUILD=OFF compiles file by file (quicker edits of one
# file, and the check that each source includes what it uses).
option(LOBBY_UNITY_BUILD "compile heavy targets in batches of sources" ON)
function(lobby_unity_build target batch)
  if(LOBBY_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# moc for a target's Qt classes (AUTOMOC) through cmake/moc-own-includes.in, which gives moc our
# and Qt's include folders only: with all of them moc took about a second a header, and every
# source of the target waits for all of moc. Its output is the same.
function(lobby_automoc target)
  get_target_property(_moc Qt5::moc IMPORTED_LOCATION)
  get_target_property(_qt_includes Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
  # Shell case patterns: each folder (quoted) and what lies below it.
  set(_keep "")
  foreach(_dir ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${_qt_includes})
    cmake_path(SET _dir NORMALIZE "${_dir}")
    string(REGEX REPLACE "(.)/$" "\\1" _dir "${_dir}")
    list(APPEND _keep "\"${_dir}\"" "\"${_dir}\"/*")
  endforeach()
  list(REMOVE_DUPLICATES _keep)
  string(REPLACE ";" "|" LOBBY_MOC_KEEP_PATTERNS "${_keep}")
  set(LOBBY_MOC ${_moc})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-own-includes.in ${PROJECT_BINARY_DIR}/moc-own-includes @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc-own-includes)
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

# Test programs: one GoogleTest program per area, because every program costs a link of the
# sanitized libraries. tests/CMakeLists.txt makes them with lobby_test_program(); each folder adds
# its sources to its area's program:
#
#   lobby_add_test(PROGRAM net_tests SOURCES ChatFramingTest.cpp LIBS VkNet LABELS chat unit
#                  [ENV k=v ...] [TIMEOUT s] [EACH])
#
# Labels, environment and timeout belong to the sources of that call: the test suites found in
# them (TEST, TEST_F, TEST_P, TYPED_TEST) are discovered with exactly these properties. A suite name
# is unique within a program. Suites the scan cannot see (made by a macro) get the program's LABELS.
# Each suite runs as one CTest test, in one process, with TIMEOUT for each of its tests (at most ten
# minutes for the suite, or TIMEOUT where that is longer): starting a sanitized program costs more
# than most of its tests. EACH gives every test of these sources a process and a CTest test of its
# own: for tests that skip themselves (a skip must stay visible) or that must not share a process.
# lobby_add_test(NAME n ... [QT]) without PROGRAM makes a program of its own; keep that for a test
# that needs its own main or process set-up.
# QT: links the shared Qt test main (QApplication, offscreen) instead of gtest_main.
function(lobby_test_program)
  cmake_parse_arguments(P "QT" "NAME" "LIBS;LABELS" ${ARGN})
  add_executable(${P_NAME})
  if(P_QT)
    target_link_libraries(${P_NAME} PRIVATE lobby_qt_test_main)
  else()
    target_link_libraries(${P_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${P_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  lobby_executable_defaults(${P_NAME})
  # Most of a cold build's CPU went to parsing the same Qt, gtest and lobby headers once per test
  # file: the tests compile in batches too (see lobby_unity_build for what that asks of a source).
  lobby_unity_build(${P_NAME} 8)
  set_target_properties(${P_NAME} PROPERTIES LOBBY_TEST_LABELS "${P_LABELS}" LOBBY_TEST_GROUPS 0)
  set_property(GLOBAL APPEND PROPERTY LOBBY_TEST_PROGRAMS ${P_NAME})
endfunction()

function(lobby_add_test)
  cmake_parse_arguments(T "QT;EACH" "NAME;PROGRAM;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT T_PROGRAM)
    set(_qt "")
    if(T_QT)
      set(_qt QT)
    endif()
    lobby_test_program(NAME ${T_NAME} ${_qt} LABELS ${T_LABELS})
    set(T_PROGRAM ${T_NAME})
  elseif(T_QT)
    message(FATAL_ERROR "lobby_add_test: QT belongs to the program (lobby_test_program), not to its sources")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  target_sources(${T_PROGRAM} PRIVATE ${T_SOURCES})
  target_link_libraries(${T_PROGRAM} PRIVATE ${T_LIBS})

  # The suites these sources define; a change to a source re-runs the scan.
  get_target_property(_known ${T_PROGRAM} LOBBY_TEST_SUITES)
  if(NOT _known)
    set(_known "")
  endif()
  set(_suites "")
  foreach(_src ${T_SOURCES})
    get_filename_component(_path ${_src} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_path})
    file(READ ${_path} _text)
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(TEST|TEST_F|TEST_P|TYPED_TEST)\\([ \t\r\n]*[A-Za-z0-9_]+" _found "${_text}")
    foreach(_m ${_found})
      string(REGEX REPLACE ".*\\([ \t\r\n]*" "" _suite "${_m}")
      if(NOT _suite IN_LIST _suites)
        if(_suite IN_LIST _known)
          message(FATAL_ERROR "${_path}: test suite ${_suite} is already used in ${T_PROGRAM}; give it its own name")
        endif()
        list(APPEND _suites ${_suite})
      endif()
    endforeach()
  endforeach()
  list(APPEND _known ${_suites})

  get_target_property(_n ${T_PROGRAM} LOBBY_TEST_GROUPS)
  math(EXPR _n "${_n} + 1")
  set_target_properties(${T_PROGRAM} PROPERTIES
    LOBBY_TEST_SUITES "${_known}" LOBBY_TEST_GROUPS ${_n}
    LOBBY_TEST_GROUP${_n}_SUITES "${_suites}" LOBBY_TEST_GROUP${_n}_LABELS "${T_LABELS}"
    LOBBY_TEST_GROUP${_n}_ENV "${T_ENV}" LOBBY_TEST_GROUP${_n}_TIMEOUT ${T_TIMEOUT}
    LOBBY_TEST_GROUP${_n}_EACH "${T_EACH}")
endfunction()

# The set_tests_properties arguments of one source group, each value one bracket argument (the
# timeout is given apart: a suite's is its tests' sum). Every test gets a session bus address that
# refuses at once: without any, libdbus (through SDL's audio set-up and Qt's D-Bus thread) forks to
# autolaunch a bus from a worker thread of the many-threaded program, and under the address
# sanitizer that child can stop for ever inside the runtime's allocator (a lock another thread held
# at the fork) while the lobby waits for it. A player's desktop session has a bus: there, as here,
# nothing is forked.
function(_lobby_test_props out labels env)
  set(_env "SDL_AUDIODRIVER=dummy" "QT_QPA_PLATFORM=offscreen" "LOBBY_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
           "LOBBY_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null/no-session-bus"
           ${env})
  set(${out} "LABELS [=[${labels}]=] ENVIRONMENT [=[${_env}]=]" PARENT_SCOPE)
endfunction()

# Called once, after every folder added its sources. CTest lists each program once (PRE_TEST, by
# cmake/LobbyDiscoverTests.cmake, again only after the program is rebuilt) and gives each test the
# properties of the source group whose suites include it; tests no group claims (suites the scan
# cannot see) get the program's labels, or the only group's properties.
function(lobby_discover_tests)
  get_property(_programs GLOBAL PROPERTY LOBBY_TEST_PROGRAMS)
  foreach(_p ${_programs})
    get_target_property(_n ${_p} LOBBY_TEST_GROUPS)
    string(CONCAT _text "if(EXISTS [==[$<TARGET_FILE:${_p}>]==])\n"
              "  set(_include [==[${CMAKE_CURRENT_BINARY_DIR}/${_p}_include.cmake]==])\n"
              "  set(_exe [==[$<TARGET_FILE:${_p}>]==])\n"
              "  set(_dir [==[${CMAKE_BINARY_DIR}/bin]==])\n"
              "  set(_file [==[${CMAKE_CURRENT_BINARY_DIR}/${_p}_tests.cmake]==])\n"
              "  set(_groups ${_n})\n")
    foreach(_i RANGE 1 ${_n})
      get_target_property(_suites ${_p} LOBBY_TEST_GROUP${_i}_SUITES)
      get_target_property(_labels ${_p} LOBBY_TEST_GROUP${_i}_LABELS)
      get_target_property(_env ${_p} LOBBY_TEST_GROUP${_i}_ENV)
      get_target_property(_timeout ${_p} LOBBY_TEST_GROUP${_i}_TIMEOUT)
      if(NOT _suites)
        set(_suites "")
      endif()
      if(NOT _env)
        set(_env "")
      endif()
      get_target_property(_each ${_p} LOBBY_TEST_GROUP${_i}_EACH)
      _lobby_test_props(_props "${_labels}" "${_env}")
      if(NOT _each)
        set(_each FALSE)
      endif()
      string(APPEND _text "  set(_suites_${_i} [==[${_suites}]==])\n")
      # With one group, suites the scan cannot see (index 0) take its properties too.
      set(_for ${_i})
      if(_n EQUAL 1)
        list(APPEND _for 0)
      endif()
      foreach(_k ${_for})
        string(APPEND _text "  set(_props_${_k} [==[${_props}]==])\n  set(_timeout_${_k} ${_timeout})\n"
                            "  set(_each_${_k} ${_each})\n")
      endforeach()
    endforeach()
    if(NOT _n EQUAL 1)
      get_target_property(_labels ${_p} LOBBY_TEST_LABELS)
      _lobby_test_props(_props "${_labels}" "")
      string(APPEND _text "  set(_props_0 [==[${_props}]==])\n  set(_timeout_0 120)\n  set(_each_0 FALSE)\n")
    endif()
    string(APPEND _text "  include([==[${PROJECT_SOURCE_DIR}/cmake/LobbyDiscoverTests.cmake]==])\n"
                        "else()\n  add_test(${_p}_NOT_BUILT ${_p}_NOT_BUILT)\nendif()\n")
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${_p}_include.cmake CONTENT "${_text}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${_p}_include.cmake)
  endforeach()
endfunction()
