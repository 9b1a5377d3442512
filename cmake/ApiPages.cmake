# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=<mensuro-units> -DSOURCE_DIR=<source tree> -DOUTPUT=<folder>
#       -P ApiPages.cmake
# Writes the API reference's generated pages into OUTPUT, at build time
# (cmake/ApiReference.cmake runs it):
# - units.md, the units reference as `mensuro-units reference` prints it
#   (the text of docs/units.md, from the catalogue itself), with the labels
#   by which other pages refer to it and its sections: `units` for the page,
#   `units_<heading>` for each level-2 heading, lowercase, with every run of
#   other characters than letters and digits as one '_' ("## Names and SI
#   symbols" is units_names_and_si_symbols);
# - examples.md, the page `example_programs`: every folder under examples/,
#   with what its CMakeLists.txt says it is and every source and build file
#   in it; and examples.dox, an @example block for each C++ file, so that
#   the classes and functions it uses name it;
# - mainpage.md, docs/api/mainpage.md with the list of the examples in place
#   of its line @MENSURO_API_EXAMPLES@.
# A folder added under examples/ needs nothing else.

# A level-2 heading's label, as above.
function(mensuro_heading_label heading variable)
  string(TOLOWER "${heading}" label)
  string(REGEX REPLACE "[^a-z0-9]+" "_" label "${label}")
  string(REGEX REPLACE "^_+|_+$" "" label "${label}")
  set(${variable} "units_${label}" PARENT_SCOPE)
endfunction()

# The units page.
execute_process(COMMAND ${PROGRAM} reference
  OUTPUT_VARIABLE reference
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} reference failed: ${result}")
endif()
if(NOT reference MATCHES "^# [^\n]+\n")
  message(FATAL_ERROR "${PROGRAM} reference does not begin with a level-1 heading")
endif()
# The title gets the page's label and a table of contents below it.
string(REGEX REPLACE "^# ([^\n]+)\n" "# \\1 {#units}\n\n[TOC]\n" reference "${reference}")
string(REGEX MATCHALL "\n## [^\n]+" headings "${reference}")
foreach(heading IN LISTS headings)
  string(SUBSTRING "${heading}" 4 -1 title)
  mensuro_heading_label("${title}" label)
  string(REPLACE "${heading}\n" "${heading} {#${label}}\n" reference "${reference}")
endforeach()
file(WRITE ${OUTPUT}/units.md "${reference}")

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

# The main page, with the list of the examples.
file(READ ${SOURCE_DIR}/docs/api/mainpage.md mainpage)
if(NOT mainpage MATCHES "\n@MENSURO_API_EXAMPLES@\n")
  message(FATAL_ERROR "docs/api/mainpage.md has no line @MENSURO_API_EXAMPLES@ for the list of the examples")
endif()
string(REPLACE "\n@MENSURO_API_EXAMPLES@\n" "\n${examples_list}" mainpage "${mainpage}")
file(WRITE ${OUTPUT}/mainpage.md "${mainpage}")
