# SPDX-License-Identifier: MIT
# The API reference: Doxygen over the public headers, as a program includes
# them (MENSURO_INCLUDE_DIR/mensuro/...), and over the pages that
# cmake/ApiPages.cmake writes at build time: the main page, the units
# reference from the catalogue (mensuro-units reference, as docs/units.md)
# and the example programs, every folder under examples/. Into docs/api/html
# of the build tree, built with everything else. Any Doxygen warning fails
# the build: an undocumented public declaration cannot pass. Installed under
# the documentation folder (share/doc/Mensuro/html).
# cmake/OptionalParts.cmake has found Doxygen, or switched this part off.
set(MENSURO_API_OUTPUT ${PROJECT_BINARY_DIR}/docs/api)
set(MENSURO_API_PAGES ${MENSURO_API_OUTPUT}/pages)
set(MENSURO_API_INPUT "")
foreach(header ${MENSURO_PUBLIC_HEADERS})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  string(APPEND MENSURO_API_INPUT " \"${MENSURO_INCLUDE_DIR}/mensuro/${relative}\"")
endforeach()
# The pages: every .md and .dox file of their folder (the units reference
# has a page for each of its sections).
string(APPEND MENSURO_API_INPUT " \"${MENSURO_API_PAGES}\"")
set(_mensuro_api_pages mainpage.md units.md examples.md examples.dox)
list(TRANSFORM _mensuro_api_pages PREPEND ${MENSURO_API_PAGES}/)
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${MENSURO_API_OUTPUT}/Doxyfile @ONLY)

# The examples' files: a folder or file added under examples/ or removed
# from it makes the pages again (the glob is checked at every build, and
# the list of the files changes when one goes).
file(GLOB_RECURSE _mensuro_api_examples CONFIGURE_DEPENDS LIST_DIRECTORIES false
  ${PROJECT_SOURCE_DIR}/examples/*)
list(JOIN _mensuro_api_examples "\n" _mensuro_api_example_list)
file(CONFIGURE OUTPUT ${MENSURO_API_OUTPUT}/example-files.txt
  CONTENT "${_mensuro_api_example_list}\n" @ONLY)
list(APPEND _mensuro_api_examples ${MENSURO_API_OUTPUT}/example-files.txt)

add_custom_command(OUTPUT ${_mensuro_api_pages}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MENSURO_API_PAGES}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mensuro-units>
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${MENSURO_API_PAGES}
          -P ${PROJECT_SOURCE_DIR}/cmake/ApiPages.cmake
  DEPENDS mensuro-units ${PROJECT_SOURCE_DIR}/cmake/ApiPages.cmake
          ${PROJECT_SOURCE_DIR}/docs/api/mainpage.md ${_mensuro_api_examples}
  COMMENT "Writing the API reference's pages: main page, units reference, examples"
  VERBATIM)

# The index page stands for the whole output; it is made again whenever a
# header or a page changes. The old output goes first, so that no page of a
# removed class stays.
add_custom_command(OUTPUT ${MENSURO_API_OUTPUT}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MENSURO_API_OUTPUT}/html
  COMMAND Doxygen::doxygen ${MENSURO_API_OUTPUT}/Doxyfile
  DEPENDS ${MENSURO_PUBLIC_HEADERS} ${_mensuro_api_pages} ${_mensuro_api_examples}
          ${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${MENSURO_API_OUTPUT}/Doxyfile
  WORKING_DIRECTORY ${MENSURO_API_OUTPUT}
  COMMENT "Writing the API reference (Doxygen)"
  VERBATIM)
add_custom_target(api-reference ALL DEPENDS ${MENSURO_API_OUTPUT}/html/index.html)
unset(_mensuro_api_pages)
unset(_mensuro_api_examples)
unset(_mensuro_api_example_list)

# The built reference leads to the units reference and the examples, and
# those show the catalogue and the examples' sources as they are.
if(MENSURO_BUILD_TESTS)
  add_test(NAME api_reference_pages
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-reference ${MENSURO_API_OUTPUT}/html $<TARGET_FILE:mensuro-units>)
endif()

install(DIRECTORY ${MENSURO_API_OUTPUT}/html
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT Documentation)
