# Installation: the program and its desktop entry, the unit-system and widget
# libraries with their public headers, and the CMake package through which
# another project's find_package(Mensuro) gets Mensuro::units and
# Mensuro::widgets.
include(CMakePackageConfigHelpers)

set(MENSURO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mensuro)

# The headers keep their folders, so that "units/units.h" and
# "widgets/ParameterWidget.h" resolve the same way installed as in the tree.
install(FILES ${PROJECT_SOURCE_DIR}/units/units.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mensuro/units
  COMPONENT Development)
file(GLOB MENSURO_WIDGET_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/widgets/*.h)
install(FILES ${MENSURO_WIDGET_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mensuro/widgets
  COMPONENT Development)

install(TARGETS units widgets
  EXPORT MensuroTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime)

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

if(TARGET mensuro)
  install(TARGETS mensuro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/app/mensuro.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT Runtime)
endif()
