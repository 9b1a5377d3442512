# SPDX-License-Identifier: MIT
# Writes into OUT/units a copy of the unit system's sources with the unit
# lines of rows.h changed, and UNIT_COUNT in that copy of units.h with them:
#
#   CHANGE=append  one line appended (the furlong, index UNIT_COUNT): a later
#                  version of the library, which tests/units/appended_rows_test.cpp
#                  runs against and the rows check keeps;
#   CHANGE=remove  the micron's line (row 123) removed, as a row deleted by
#                  mistake, which the rows check must refuse
#                  (tests/exports/CMakeLists.txt).
#
#   cmake -DCHANGE=append|remove -DSOURCE=<units folder> -DOUT=<folder> -P changed_rows.cmake
if(CHANGE STREQUAL "append")
  set(step 1)
elseif(CHANGE STREQUAL "remove")
  set(step -1)
else()
  message(FATAL_ERROR "CHANGE must be append or remove, not '${CHANGE}'")
endif()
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
    math(EXPR count "${CMAKE_MATCH_1} + ${step}")
    string(REPLACE "${found}" "constexpr int32_t UNIT_COUNT = ${count};" text "${text}")
  elseif(name STREQUAL "rows.h" AND CHANGE STREQUAL "append")
    # One line before the line that ends the unit lines, as a unit is added.
    set(end "  // the next unit's line goes above this one")
    string(FIND "${text}" "${end}" at)
    if(at LESS 0)
      message(FATAL_ERROR "no '${end}' in ${source}")
    endif()
    string(SUBSTRING "${text}" 0 ${at} head)
    string(SUBSTRING "${text}" ${at} -1 rest)
    set(line "X(fur, \"Furlong\", \"m\", 201.168, 0.0, (1, 0, 0, 0, 0, 0, 0, 0, 0), \"furlong\", \"\", -1, \"\", -1, \"\", \"660*0.3048\", \"NIST SP 811 (2008)\")")
    set(text "${head}  ${line} \\\n${rest}")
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
