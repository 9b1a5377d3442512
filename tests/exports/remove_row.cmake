# SPDX-License-Identifier: MIT
# Writes the sources of a unit system that breaks the catalogue's ABI into
# OUT/units: the library's sources as they are, with the micron's line
# (row 123) removed from units/rows.h and UNIT_COUNT one smaller in that
# copy of units.h, as a row deleted by mistake. The rows check must refuse
# the library built from them (tests/exports/CMakeLists.txt).
#
#   cmake -DSOURCE=<units folder> -DOUT=<folder> -P remove_row.cmake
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
    math(EXPR smaller "${CMAKE_MATCH_1} - 1")
    string(REPLACE "${found}" "constexpr int32_t UNIT_COUNT = ${smaller};" text "${text}")
  elseif(name STREQUAL "rows.h")
    string(REGEX MATCH "\n  X\\(micron,[^\n]*" found "${text}")
    if(NOT found)
      message(FATAL_ERROR "no line of the micron in ${source}")
    endif()
    string(REPLACE "${found}" "" text "${text}")
  endif()
  file(WRITE ${OUT}/units/${name}.new "${text}")
  # Unchanged files keep their time stamps, so that nothing rebuilds for nothing.
  file(COPY_FILE ${OUT}/units/${name}.new ${OUT}/units/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}/units/${name}.new)
endforeach()
