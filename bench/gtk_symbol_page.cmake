# Real windows: built only with the GTK backend; without a display the
# program says so and runs nothing.
target_link_libraries(bench_gtk_symbol_page PRIVATE sheetport-selection sheetport-resources sheetport-terminal)
if(TARGET sheetport-gtk-loader)
  pkg_check_modules(SHEETPORT_BENCH_GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_link_libraries(bench_gtk_symbol_page PRIVATE sheetport-gtk-loader sheetport-afx PkgConfig::SHEETPORT_BENCH_GTK)
  add_dependencies(bench_gtk_symbol_page sheetport-gtk)
else()
  target_compile_definitions(bench_gtk_symbol_page PRIVATE SHEETPORT_NO_GTK)
endif()
