# SPDX-License-Identifier: MIT
# Installation: the program with its desktop entry, icon, AppStream metadata
# and manual pages; the unit-system and widget libraries with their public
# headers, the CMake package through which another project's
# find_package(Mensuro) gets Mensuro::units and Mensuro::widgets (and their
# static forms), and the
# pkg-config files mensuro-units and mensuro-widgets (and their static forms).
include(CMakePackageConfigHelpers)

set(MENSURO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mensuro)

# The public headers under include/mensuro, keeping their folders, so that a
# program writes <mensuro/units/units.h> and <mensuro/widgets/...> with the
# include folder itself on its path; the headers include each other by
# relative paths.
install(FILES ${PROJECT_SOURCE_DIR}/units/units.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mensuro/units
  COMPONENT Development)
install(FILES ${MENSURO_WIDGET_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mensuro/widgets
  COMPONENT Development)

# The shared libraries (libmensuro-units.so.1 and libmensuro-widgets.so.2,
# with the development links libmensuro-*.so) and the static ones.
install(TARGETS units widgets units_static widgets_static
  EXPORT MensuroTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)

install(EXPORT MensuroTargets
  NAMESPACE Mensuro::
  DESTINATION ${MENSURO_INSTALL_CMAKEDIR}
  COMPONENT Development)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/MensuroConfig.cmake.in
  ${PROJECT_BINARY_DIR}/MensuroConfig.cmake
  INSTALL_DESTINATION ${MENSURO_INSTALL_CMAKEDIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/MensuroConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/MensuroConfig.cmake
  ${PROJECT_BINARY_DIR}/MensuroConfigVersion.cmake
  DESTINATION ${MENSURO_INSTALL_CMAKEDIR}
  COMPONENT Development)

# pkg-config: mensuro-units (PCRE only for a static link) and mensuro-widgets
# (Requires fox and mensuro-units), so that a plain `pkg-config --cflags
# --libs mensuro-widgets` links a program against the shared libraries;
# mensuro-units-static and mensuro-widgets-static name the static libraries
# by their file names (-l:libmensuro-units.a), since `pkg-config --static`
# alone still finds the .so first, and require what those need (PCRE; FOX
# and mensuro-units-static). The files
# are written at install time, so that their prefix is the one installed
# into, also when it is given only to `cmake --install --prefix`.
set(MENSURO_PC_DIR ${PROJECT_BINARY_DIR}/pkgconfig)
foreach(_mensuro_dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${_mensuro_dir}}")
    set(_mensuro_pc_${_mensuro_dir} "${CMAKE_INSTALL_${_mensuro_dir}}")
  else()
    set(_mensuro_pc_${_mensuro_dir} "\${prefix}/${CMAKE_INSTALL_${_mensuro_dir}}")
  endif()
endforeach()
install(CODE "
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(MENSURO_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(MENSURO_PC_LIBDIR [[${_mensuro_pc_LIBDIR}]])
  set(MENSURO_PC_INCLUDEDIR [[${_mensuro_pc_INCLUDEDIR}]])
  foreach(library units widgets units-static widgets-static)
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/mensuro-\${library}.pc.in\"
                   \"${MENSURO_PC_DIR}/mensuro-\${library}.pc\" @ONLY)
  endforeach()"
  COMPONENT Development)
install(FILES ${MENSURO_PC_DIR}/mensuro-units.pc ${MENSURO_PC_DIR}/mensuro-widgets.pc
  ${MENSURO_PC_DIR}/mensuro-units-static.pc ${MENSURO_PC_DIR}/mensuro-widgets-static.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)
unset(_mensuro_dir)
unset(_mensuro_pc_LIBDIR)
unset(_mensuro_pc_INCLUDEDIR)

# For developers: the README and the example programs' sources (the API
# reference goes beside them when it is built: cmake/ApiReference.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT Development)
# What the README links to: the screenshots and the units reference.
install(FILES ${PROJECT_SOURCE_DIR}/docs/mensuro.png ${PROJECT_SOURCE_DIR}/docs/unit-list.png
  ${PROJECT_SOURCE_DIR}/docs/units.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  COMPONENT Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  COMPONENT Development
  FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h" PATTERN "CMakeLists.txt" PATTERN "Makefile" PATTERN "*.md")

# The program, with what a desktop needs to show it: the desktop entry, the
# icon and the AppStream metadata, all named by the application id.
set(MENSURO_APP_ID io.github.mensuro.Mensuro)
install(TARGETS mensuro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/app/${MENSURO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/app/${MENSURO_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/app/${MENSURO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT Runtime)

# Manual pages, compressed as they are installed.
# (tools/ installs the mensuro-units command itself.)
set(MENSURO_MAN_PAGES mensuro.1 mensuro-units.1)
set(_mensuro_man_gz "")
foreach(page ${MENSURO_MAN_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${source} ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND _mensuro_man_gz ${compressed})
  string(REGEX REPLACE ".*\\.([1-9])$" "\\1" section ${page})
  install(FILES ${compressed}
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
    COMPONENT Runtime)
endforeach()
add_custom_target(man ALL DEPENDS ${_mensuro_man_gz})
unset(_mensuro_man_gz)
