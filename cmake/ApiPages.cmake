# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=<mensuro-units> -DSOURCE_DIR=<source tree> -DOUTPUT=<folder>
#       -P ApiPages.cmake
# Writes the API reference's generated pages into OUTPUT, at build time
# (cmake/ApiReference.cmake runs it; Doxygen reads every .md and .dox file
# of OUTPUT):
# - the units reference as `mensuro-units reference` prints it (the text of
#   docs/units.md, from the catalogue itself), as the page `units`
#   (units.md) with its introduction, and one subpage for each of its
#   level-2 sections (units_<label>.md), such as the unit catalogue (Units by
#   dimension), the compound units with their grammar and aliases, and the
#   rules of the built-in unit systems (Unit systems, units_unit_systems,
#   read from builtinUnitSchema as `mensuro-units systems` prints them). A
#   section's label is its heading in lowercase, with every run of other
#   characters than letters and digits as one '_', after `units_` ("## Names
#   and SI symbols" is units_names_and_si_symbols); its headings move one
#   level up;
# - examples.md, the page `example_programs`: every folder under examples/,
#   with what its CMakeLists.txt says it is and every source and build file
#   in it; and examples.dox, an @example block for each C++ file, so that
#   the classes and functions it uses name it;
# - mainpage.md, docs/api/mainpage.md with the list of the units
#   reference's sections in place of its line @MENSURO_API_UNITS@ and the
#   list of the examples in place of @MENSURO_API_EXAMPLES@.
# A folder added under examples/ or a section added to the units reference
# needs nothing else.

# A level-2 heading's label, as above.
function(mensuro_heading_label heading variable)
  string(TOLOWER "${heading}" label)
  string(REGEX REPLACE "[^a-z0-9]+" "_" label "${label}")
  string(REGEX REPLACE "^_+|_+$" "" label "${label}")
  set(${variable} "units_${label}" PARENT_SCOPE)
endfunction()

# The pages of an earlier run go first: a section may have gone.
file(GLOB old_pages ${OUTPUT}/*.md ${OUTPUT}/*.dox)
if(old_pages)
  file(REMOVE ${old_pages})
endif()

# The units reference.
execute_process(COMMAND ${PROGRAM} reference
  OUTPUT_VARIABLE reference
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} reference failed: ${result}")
endif()
if(NOT reference MATCHES "^# [^\n]+\n")
  message(FATAL_ERROR "${PROGRAM} reference does not begin with a level-1 heading")
endif()
string(REGEX MATCHALL "\n## [^\n]+\n" headings "${reference}")
if(NOT headings)
  message(FATAL_ERROR "${PROGRAM} reference has no level-2 heading")
endif()
# The introduction, up to the first section, with the page's label and the
# list of the sections' pages.
list(GET headings 0 first)
string(FIND "${reference}" "${first}" end)
string(SUBSTRING "${reference}" 0 ${end} introduction)
string(REGEX REPLACE "^# ([^\n]+)\n" "# \\1 {#units}\n" introduction "${introduction}")
string(APPEND introduction "\n\nIts sections, each a page:\n\n")
set(units_list "")
# Each section: from its heading to the next one, or to the end.
set(rest "${reference}")
list(LENGTH headings count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET headings ${index} heading)
  string(FIND "${rest}" "${heading}" begin)
  string(LENGTH "${heading}" length)
  math(EXPR begin "${begin} + ${length}")
  string(SUBSTRING "${rest}" ${begin} -1 rest)
  if(index LESS last)
    math(EXPR next "${index} + 1")
    list(GET headings ${next} following)
    string(FIND "${rest}" "${following}" end)
    string(SUBSTRING "${rest}" 0 ${end} body)
  else()
    set(body "${rest}")
  endif()
  string(STRIP "${heading}" title)
  string(SUBSTRING "${title}" 3 -1 title)
  mensuro_heading_label("${title}" label)
  # One level up: ### becomes ##, #### becomes ###.
  string(REGEX REPLACE "\n#(#+ )" "\n\\1" body "\n${body}")
  set(page "# ${title} {#${label}}\n\n")
  if(body MATCHES "\n## ")
    string(APPEND page "[TOC]\n")
  endif()
  string(APPEND page "${body}")
  file(WRITE ${OUTPUT}/${label}.md "${page}")
  string(APPEND introduction "- @subpage ${label}\n")
  string(APPEND units_list "  - @ref ${label} \"${title}\"\n")
endforeach()
file(WRITE ${OUTPUT}/units.md "${introduction}")

# The examples page: one section a folder, in the order of their names.
file(GLOB folders LIST_DIRECTORIES true ${SOURCE_DIR}/examples/*)
list(SORT folders)
set(page "# Example programs {#example_programs}\n\n")
string(APPEND page "Every program under `examples/` of Mensuro's sources, each a FOX program built \
against an installed Mensuro, as another project builds (`find_package(Mensuro)` in its \
`CMakeLists.txt`, or pkg-config in a `Makefile`). The development package installs them \
under `/usr/share/doc/libmensuro-dev/examples/`. Each takes `--check`: it then does what \
its first comment says, prints what it sees and ends, which is how the installation \
checks run it.\n\n[TOC]\n\n")
set(examples_list "")
set(example_blocks "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" anchor "example_${name}")

  # What the example is: the comment at the top of its CMakeLists.txt, from
  # after the licence line to the first indented line (a command to type).
  set(summary "")
  if(EXISTS ${folder}/CMakeLists.txt)
    file(READ ${folder}/CMakeLists.txt cmake_text)
    string(REGEX MATCH "^(#[^\n]*\n)+" comment "${cmake_text}")
    string(REPLACE "\n" ";" comment_lines "${comment}")
    foreach(line IN LISTS comment_lines)
      if(line MATCHES "SPDX-License-Identifier")
        continue()
      endif()
      if(NOT line MATCHES "^# [^ ]")
        break()
      endif()
      string(SUBSTRING "${line}" 2 -1 line)
      string(APPEND summary " ${line}")
    endforeach()
    string(STRIP "${summary}" summary)
    string(REGEX REPLACE ":$" "." summary "${summary}")
  endif()

  # Its files: headers, sources, then the build files.
  set(files "")
  foreach(patterns "*.h;*.hpp" *.cpp CMakeLists.txt Makefile)
    list(TRANSFORM patterns PREPEND ${folder}/)
    file(GLOB_RECURSE matched RELATIVE ${SOURCE_DIR}/examples ${patterns})
    list(SORT matched)
    list(APPEND files ${matched})
  endforeach()

  string(APPEND page "## ${name} {#${anchor}}\n\n")
  if(summary)
    string(APPEND page "${summary}\n\n")
    string(APPEND examples_list "  - @ref ${anchor} \"${name}\": ${summary}\n")
  else()
    string(APPEND examples_list "  - @ref ${anchor} \"${name}\"\n")
  endif()
  foreach(file IN LISTS files)
    string(APPEND page "### ${file}\n\n")
    if(file MATCHES "\\.(h|hpp|cpp)$")
      string(APPEND page "@include ${file}\n\n")
      string(APPEND example_blocks "/** @example ${file}\n * Part of the example program ${name}: @ref ${anchor}.\n */\n")
    else()
      string(APPEND page "@verbinclude ${file}\n\n")
    endif()
  endforeach()
endforeach()
file(WRITE ${OUTPUT}/examples.md "${page}")
file(WRITE ${OUTPUT}/examples.dox "${example_blocks}")

# The main page, with the lists of the units reference's sections and of
# the examples.
file(READ ${SOURCE_DIR}/docs/api/mainpage.md mainpage)
foreach(list UNITS EXAMPLES)
  if(NOT mainpage MATCHES "\n@MENSURO_API_${list}@\n")
    message(FATAL_ERROR "docs/api/mainpage.md has no line @MENSURO_API_${list}@ for its list")
  endif()
endforeach()
string(REPLACE "\n@MENSURO_API_UNITS@\n" "\n${units_list}" mainpage "${mainpage}")
string(REPLACE "\n@MENSURO_API_EXAMPLES@\n" "\n${examples_list}" mainpage "${mainpage}")
file(WRITE ${OUTPUT}/mainpage.md "${mainpage}")
