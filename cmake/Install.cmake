# Install rules: the libraries, the host header with the framework headers it
# needs, a pkg-config file and a CMake package, so that hosts can build
# against an installed SheetPortAp.
set(SHEETPORT_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/sheetport)

install(TARGETS sheetport-afx sheetport-terminal SheetPortAp
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${SHEETPORT_INCLUDE_DIR})
if(TARGET sheetport)
  install(TARGETS sheetport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/afx/afx DESTINATION ${SHEETPORT_INCLUDE_DIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/platform/terminal/terminal/FrequencyType.h
  DESTINATION ${SHEETPORT_INCLUDE_DIR}/terminal)

configure_file(${PROJECT_SOURCE_DIR}/cmake/sheetport.pc.in ${CMAKE_BINARY_DIR}/sheetport.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sheetport.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SheetPortApConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SheetPortApConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/SheetPortAp
  PATH_VARS CMAKE_INSTALL_LIBDIR SHEETPORT_INCLUDE_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SheetPortApConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SheetPortApConfig.cmake ${CMAKE_BINARY_DIR}/SheetPortApConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/SheetPortAp)
