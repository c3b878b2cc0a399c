# The C++ exports, the C interface and (where Python can be embedded) the
# Python package, side by side in one process.
target_link_libraries(bench_capi_getter PRIVATE SheetPortAp sheetport-capi sheetport-terminal sheetport-afx)
target_include_directories(bench_capi_getter PRIVATE ${PROJECT_SOURCE_DIR}/include)
pkg_check_modules(SHEETPORT_PYTHON_EMBED QUIET IMPORTED_TARGET python3-embed)
if(SHEETPORT_PYTHON_EMBED_FOUND)
  target_link_libraries(bench_capi_getter PRIVATE PkgConfig::SHEETPORT_PYTHON_EMBED)
  target_compile_definitions(bench_capi_getter PRIVATE SHEETPORT_BENCH_PYTHON="${CMAKE_BINARY_DIR}/python")
  add_dependencies(bench_capi_getter sheetport-python)
endif()
