# Install rules: the libraries, the host header with the framework headers it
# needs, the C interface and its header, the Python package, a pkg-config
# file and a CMake package, so that hosts can build against an installed
# SheetPortAp.
set(SHEETPORT_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/sheetport)
set(SHEETPORT_PYTHON_SITE lib/python3/dist-packages CACHE STRING
  "Where the Python package is installed, relative to the prefix (Debian's python3 searches lib/python3/dist-packages of /usr)")

install(TARGETS sheetport-afx sheetport-terminal SheetPortAp sheetport-capi
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${SHEETPORT_INCLUDE_DIR})
# Real windows: the GTK backend plugin is looked for beside the framework.
if(TARGET sheetport-gtk)
  install(TARGETS sheetport-gtk LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# The Python package, with the place of the C library relative to itself, so
# that the installed tree can be moved.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/python/sheetport DESTINATION ${SHEETPORT_PYTHON_SITE}
  FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)
file(RELATIVE_PATH SHEETPORT_PYTHON_TO_LIB /${SHEETPORT_PYTHON_SITE}/sheetport /${CMAKE_INSTALL_LIBDIR})
install(CODE "
  file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SHEETPORT_PYTHON_SITE}/sheetport/_location.py\"
    \"# Written by the installation: the C library this copy of the package loads.\\n\"
    \"import os\\n\"
    \"LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), '${SHEETPORT_PYTHON_TO_LIB}', 'libsheetport.so.0')\\n\")
")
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
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR SHEETPORT_INCLUDE_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SheetPortApConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SheetPortApConfig.cmake ${CMAKE_BINARY_DIR}/SheetPortApConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/SheetPortAp)
