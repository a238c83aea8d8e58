# cmake -DOBJECTS_LIST=<file naming one object a line> -DNM=<nm> -DCXXFILT=<c++filt> -DOUT=<version script> -P this
# Writes a version script that keeps out of a shared library's dynamic symbol table the weak
# functions of its objects (template functions and other out-of-line copies every user compiles for
# itself), and the weak virtual tables and type information of class templates' instances: every user
# that needs them emits its own as well, and type information compares by name across the program and
# its libraries (libstdc++ does, for catch, dynamic_cast and typeid). Other weak objects stay exported:
# static data of templates (Boost.Asio's service ids among them) must remain one, and GCC emits the
# tables of a class with a key function as weak objects too, though only where that function is.
file(STRINGS ${OBJECTS_LIST} _objects)
set(_names "")
set(_tables "")
foreach(_object ${_objects})
  execute_process(COMMAND ${NM} --defined-only -P ${_object} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${_object}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ W" _weak "${_out}")
  foreach(_line ${_weak})
    string(REGEX REPLACE "^\n?([^ ]+) W$" "\\1" _name "${_line}")
    list(APPEND _names "${_name}")
  endforeach()
  # Virtual tables (_ZTV), their tables for virtual bases (_ZTT), type information and its names.
  string(REGEX MATCHALL "(^|\n)_ZT[VTIS][^ \n]+ V" _weak "${_out}")
  foreach(_line ${_weak})
    string(REGEX REPLACE "^\n?([^ ]+) V$" "\\1" _name "${_line}")
    list(APPEND _tables "${_name}")
  endforeach()
endforeach()

# Of the tables, those of a class template's instance: "<" in the class's name, function parameter
# lists (of the function a local class lies in) left out.
list(REMOVE_DUPLICATES _tables)
if(_tables)
  string(REPLACE ";" "\n" _in "${_tables}")
  file(WRITE ${OUT}.tables "${_in}\n")
  execute_process(COMMAND ${CXXFILT} --no-recurse-limit INPUT_FILE ${OUT}.tables OUTPUT_VARIABLE _demangled RESULT_VARIABLE _rc)
  file(REMOVE ${OUT}.tables)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${CXXFILT} failed")
  endif()
  # One line a name, in the same order (a name it cannot read comes back as it went, and stays
  # exported); characters a CMake list treats apart are of no use here.
  string(REGEX REPLACE "[][;]" "_" _demangled "${_demangled}")
  string(REGEX REPLACE "\n$" "" _demangled "${_demangled}")
  string(REPLACE "\n" ";" _demangled "${_demangled}")
  list(LENGTH _tables _n)
  list(LENGTH _demangled _m)
  if(NOT _n EQUAL _m)
    message(FATAL_ERROR "${CXXFILT} gave ${_m} names for ${_n}")
  endif()
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE ${_last})
    list(GET _demangled ${_i} _text)
    set(_prev "")
    while(NOT _prev STREQUAL _text)
      set(_prev "${_text}")
      string(REGEX REPLACE "\\([^()]*\\)" "" _text "${_text}")
    endwhile()
    if(_text MATCHES "<")
      list(GET _tables ${_i} _name)
      list(APPEND _names "${_name}")
    endif()
  endforeach()
endif()

list(REMOVE_DUPLICATES _names)
list(SORT _names)
list(JOIN _names ";\n    " _body)
if(_names)
  set(_text "{\n  local:\n    ${_body};\n};\n")
else()
  set(_text "{\n};\n")
endif()
# Unchanged text leaves the file as it is.
file(CONFIGURE OUTPUT ${OUT} CONTENT "${_text}" @ONLY)
