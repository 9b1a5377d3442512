# SPDX-License-Identifier: MIT
# The API reference: Doxygen over the public headers, as a program includes
# them (MENSURO_INCLUDE_DIR/mensuro/...), into docs/api/html of the build
# tree, built with everything else. Any Doxygen warning fails the build:
# an undocumented public declaration cannot pass. Installed under the
# documentation folder (share/doc/Mensuro/html).
# cmake/OptionalParts.cmake has found Doxygen, or switched this part off.
set(MENSURO_API_OUTPUT ${PROJECT_BINARY_DIR}/docs/api)
set(MENSURO_API_INPUT "")
foreach(header ${MENSURO_PUBLIC_HEADERS})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  string(APPEND MENSURO_API_INPUT " \"${MENSURO_INCLUDE_DIR}/mensuro/${relative}\"")
endforeach()
string(APPEND MENSURO_API_INPUT " \"${PROJECT_SOURCE_DIR}/docs/api/mainpage.md\"")
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${MENSURO_API_OUTPUT}/Doxyfile @ONLY)

# The index page stands for the whole output; it is made again whenever a
# header or the main page changes. The old output goes first, so that no
# page of a removed class stays.
add_custom_command(OUTPUT ${MENSURO_API_OUTPUT}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MENSURO_API_OUTPUT}/html
  COMMAND Doxygen::doxygen ${MENSURO_API_OUTPUT}/Doxyfile
  DEPENDS ${MENSURO_PUBLIC_HEADERS} ${PROJECT_SOURCE_DIR}/docs/api/mainpage.md
          ${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${MENSURO_API_OUTPUT}/Doxyfile
  WORKING_DIRECTORY ${MENSURO_API_OUTPUT}
  COMMENT "Writing the API reference (Doxygen)"
  VERBATIM)
add_custom_target(api-reference ALL DEPENDS ${MENSURO_API_OUTPUT}/html/index.html)

install(DIRECTORY ${MENSURO_API_OUTPUT}/html
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT Documentation)
