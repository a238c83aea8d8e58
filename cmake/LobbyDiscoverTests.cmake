# Runs at ctest time from a test program's include file (lobby_discover_tests, LobbyHelpers.cmake):
# lists the program's tests once and writes a CTest file that gives each suite (or, for a group
# marked EACH, each test) the labels, environment and timeout of the source group defining the
# suite. The file is kept until the program is rebuilt. Per-test names and commands are those
# gtest_discover_tests gives; a suite's test is named after the suite and filters "Suite.*".
#
# Set by the include file: _include (itself), _exe, _dir (working directory), _file (CTest file), _groups (count),
# _suites_<i>, _props_<i> (set_tests_properties arguments), _timeout_<i> (seconds per test) and
# _each_<i> per group, the same with index 0 for the rest.
# Every variable set here starts with an underscore, as the include file's do.
if(NOT EXISTS "${_file}" OR NOT "${_file}" IS_NEWER_THAN "${_exe}"
   OR NOT "${_file}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   OR NOT "${_file}" IS_NEWER_THAN "${_include}")
  # Offscreen and silent, as the tests run: a program with a QApplication main needs no display to list.
  execute_process(COMMAND env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "${_exe}" --gtest_list_tests
    WORKING_DIRECTORY "${_dir}" TIMEOUT 120
    OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${_exe} failed (${_rc}):\n${_out}")
  endif()

  # Names are written as bracket arguments: pick a bracket no listed text contains.
  set(_eq "=")
  while(_out MATCHES "\\]${_eq}\\]")
    string(APPEND _eq "=")
  endwhile()
  # Brackets and semicolons would break the line list: stand-ins until the name is written.
  string(REPLACE "[" "@lobby_osb@" _out "${_out}")
  string(REPLACE "]" "@lobby_csb@" _out "${_out}")
  string(REPLACE ";" "@lobby_semi@" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")

  # Puts the brackets and semicolons back into the named variables.
  macro(_lobby_restore)
    foreach(_v ${ARGN})
      string(REPLACE "@lobby_osb@" "[" ${_v} "${${_v}}")
      string(REPLACE "@lobby_csb@" "]" ${_v} "${${_v}}")
      string(REPLACE "@lobby_semi@" ";" ${_v} "${${_v}}")
    endforeach()
  endmacro()

  # Writes the suite's one test once its tests are counted: disabled when none of them is enabled.
  macro(_lobby_flush_suite)
    if(DEFINED _open_suite)
      set(_n "[${_eq}[${_open_name}]${_eq}]")
      string(APPEND _script "add_test(${_n} [${_eq}[${_exe}]${_eq}] [${_eq}[--gtest_filter=${_open_filter}.*]${_eq}])\n")
      if(_open_enabled EQUAL 0)
        string(APPEND _script "set_tests_properties(${_n} PROPERTIES DISABLED TRUE)\n")
        set(_open_enabled 1)
      endif()
      # Each test's limit summed, but a hung suite must not hold a run for an hour: at most ten
      # minutes, or the group's own limit where that is longer.
      math(EXPR _t "${_timeout_${_open_group}} * ${_open_enabled}")
      if(_t GREATER 600)
        set(_t 600)
        if(_timeout_${_open_group} GREATER 600)
          set(_t ${_timeout_${_open_group}})
        endif()
      endif()
      string(APPEND _script "set_tests_properties(${_n} PROPERTIES WORKING_DIRECTORY [${_eq}[${_dir}]${_eq}] "
        "TIMEOUT ${_t} ${_props_${_open_group}})\n")
      unset(_open_suite)
    endif()
  endmacro()

  set(_script "")
  set(_group 0)
  foreach(_line IN LISTS _lines)
    if(_line STREQUAL "" OR _line MATCHES "gtest_main\\.cc")
      continue()
    endif()
    if(NOT _line MATCHES "^  ")
      _lobby_flush_suite()
      # A suite: "Suite.", "Suite/0.  # TypeParam = T" (typed), "Prefix/Suite." (parameterised).
      string(REGEX REPLACE "\\.( *#.*)?$" "" _suite "${_line}")
      set(_type "")
      if(_line MATCHES "#")
        string(REGEX REPLACE "/.*" "" _pretty_suite "${_line}")
        string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "<\\1>" _type "${_line}")
      else()
        set(_pretty_suite "${_suite}")
      endif()
      string(REGEX REPLACE "^DISABLED_" "" _pretty_suite "${_pretty_suite}")
      # Its group: the first whose suites name it.
      set(_group 0)
      foreach(_i RANGE 1 ${_groups})
        foreach(_s IN LISTS _suites_${_i})
          if(_suite STREQUAL _s OR _suite MATCHES "^${_s}/" OR _suite MATCHES "/${_s}$")
            set(_group ${_i})
            break()
          endif()
        endforeach()
        if(NOT _group EQUAL 0)
          break()
        endif()
      endforeach()
      if(NOT _each_${_group})
        set(_open_suite "${_suite}")
        set(_open_group ${_group})
        set(_open_enabled 0)
        set(_open_name "${_pretty_suite}${_type}")
        set(_open_filter "${_suite}")
        _lobby_restore(_open_name _open_filter)
        if(_suite MATCHES "^DISABLED_")
          set(_open_disabled TRUE)
        else()
          set(_open_disabled FALSE)
        endif()
      endif()
      continue()
    endif()
    if(DEFINED _open_suite)
      # A test of a suite that runs as one: counted, unless gtest leaves it out as disabled.
      string(STRIP "${_line}" _test)
      if(NOT _open_disabled AND NOT _test MATCHES "^DISABLED_")
        math(EXPR _open_enabled "${_open_enabled} + 1")
      endif()
      continue()
    endif()
    string(STRIP "${_line}" _test)
    if(_test MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" _pretty_test "${_test}")
      # A named parameter is in the name already.
      string(REGEX REPLACE " +# GetParam\\(\\) = .*" "" _pretty_test "${_pretty_test}")
    else()
      set(_pretty_test "${_test}")
    endif()
    string(REGEX REPLACE "^DISABLED_" "" _pretty_test "${_pretty_test}")
    string(REGEX REPLACE " +#.*" "" _test "${_test}")
    set(_name "${_pretty_suite}.${_pretty_test}${_type}")
    set(_filter "${_suite}.${_test}")
    _lobby_restore(_name _filter)
    set(_n "[${_eq}[${_name}]${_eq}]")
    string(APPEND _script "add_test(${_n} [${_eq}[${_exe}]${_eq}] [${_eq}[--gtest_filter=${_filter}]${_eq}] --gtest_also_run_disabled_tests)\n")
    if(_suite MATCHES "^DISABLED_" OR _test MATCHES "^DISABLED_")
      string(APPEND _script "set_tests_properties(${_n} PROPERTIES DISABLED TRUE)\n")
    endif()
    string(APPEND _script "set_tests_properties(${_n} PROPERTIES WORKING_DIRECTORY [${_eq}[${_dir}]${_eq}] "
      "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT ${_timeout_${_group}} ${_props_${_group}})\n")
  endforeach()
  _lobby_flush_suite()
  file(WRITE "${_file}" "${_script}")
endif()
include("${_file}")
