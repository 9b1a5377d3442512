# SPDX-License-Identifier: MIT
# Writes the sources of a later version of the unit system into OUT/units:
# the library's sources as they are, with one line appended to the unit
# lines of rows.h (the furlong, index UNIT_COUNT) and UNIT_COUNT one larger
# in that copy of units.h. tests/units/appended_rows_test.cpp runs against the library built
# from them.
#
#   cmake -DSOURCE=<units folder> -DOUT=<folder> -P append_row.cmake
file(GLOB sources ${SOURCE}/*.cpp ${SOURCE}/*.h)
file(MAKE_DIRECTORY ${OUT}/units)
foreach(source ${sources})
  get_filename_component(name ${source} NAME)
  file(READ ${source} text)
  if(name STREQUAL "units.h")
    string(REGEX MATCH "constexpr int32_t UNIT_COUNT = ([0-9]+);" found "${text}")
    if(NOT found)
      message(FATAL_ERROR "no UNIT_COUNT in ${source}")
    endif()
    set(count ${CMAKE_MATCH_1})
    math(EXPR larger "${count} + 1")
    string(REPLACE "${found}" "constexpr int32_t UNIT_COUNT = ${larger};" text "${text}")
  endif()
  set(${name}_text "${text}")
  set(${name}_written ${OUT}/units/${name})
endforeach()
# Inserts line before the line that ends the list in the text of the file
# name, as a unit is added: one line in units/rows.h.
function(append_line name end line)
  set(text "${${name}_text}")
  string(FIND "${text}" "${end}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no '${end}' in ${name}")
  endif()
  string(SUBSTRING "${text}" 0 ${at} head)
  string(SUBSTRING "${text}" ${at} -1 rest)
  set(${name}_text "${head}  ${line} \\\n${rest}" PARENT_SCOPE)
endfunction()
append_line(rows.h "  // the next unit's line goes above this one"
  "X(fur, \"Furlong\", \"m\", 201.168, 0.0, (1, 0, 0, 0, 0, 0, 0, 0, 0), \"furlong\", \"\", -1, \"\", -1, \"\", \"660*0.3048\", \"NIST SP 811 (2008)\")")
foreach(source ${sources})
  get_filename_component(name ${source} NAME)
  file(WRITE ${OUT}/units/${name}.new "${${name}_text}")
  # Unchanged files keep their time stamps, so that nothing rebuilds for nothing.
  file(COPY_FILE ${OUT}/units/${name}.new ${OUT}/units/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}/units/${name}.new)
endforeach()
