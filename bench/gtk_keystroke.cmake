# Real windows: built only with the GTK backend; without a display the
# program says so and runs nothing.
if(TARGET sheetport-gtk-loader)
  pkg_check_modules(SHEETPORT_BENCH_GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_link_libraries(bench_gtk_keystroke PRIVATE sheetport-gtk-loader sheetport-afx PkgConfig::SHEETPORT_BENCH_GTK)
  target_include_directories(bench_gtk_keystroke PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_dependencies(bench_gtk_keystroke sheetport-gtk)
else()
  target_compile_definitions(bench_gtk_keystroke PRIVATE SHEETPORT_NO_GTK)
endif()
