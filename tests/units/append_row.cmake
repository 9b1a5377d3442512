# SPDX-License-Identifier: MIT
# Writes the sources of a later version of the unit system into OUT/units:
# the library's sources as they are, with one row appended to unitTable (the
# furlong, index UNIT_COUNT) and UNIT_COUNT one larger in that copy of
# units.h. tests/units/appended_rows_test.cpp runs against the library built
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
# The row goes before the end of unitTable, the first "};" after its start.
string(FIND "${rows.h_text}" "constexpr UnitRecord unitTable[] = {" start)
string(SUBSTRING "${rows.h_text}" ${start} -1 tail)
string(FIND "${tail}" "\n};" end)
math(EXPR at "${start} + ${end}")
string(SUBSTRING "${rows.h_text}" 0 ${at} head)
string(SUBSTRING "${rows.h_text}" ${at} -1 rest)
set(rows.h_text "${head}\n  {${count}, \"fur\", \"Furlong\", \"m\", 201.168, 0.0, { 1,  0,  0,  0,  0,  0,  0,  0,  0, 0}},${rest}")
foreach(source ${sources})
  get_filename_component(name ${source} NAME)
  file(WRITE ${OUT}/units/${name}.new "${${name}_text}")
  # Unchanged files keep their time stamps, so that nothing rebuilds for nothing.
  file(COPY_FILE ${OUT}/units/${name}.new ${OUT}/units/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}/units/${name}.new)
endforeach()
