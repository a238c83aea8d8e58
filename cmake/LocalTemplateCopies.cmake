# cmake -DOBJECTS_LIST=<file naming one object a line> -DNM=<nm> -DOUT=<version script> -P this
# Writes a version script that keeps the weak functions of a shared library's objects (template
# functions and other out-of-line copies every user compiles for itself) out of its dynamic symbol
# table. Weak objects (static data of templates, type information) stay exported, so they remain one
# across the program and its libraries.
file(STRINGS ${OBJECTS_LIST} _objects)
set(_names "")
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
endforeach()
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
