target_link_libraries(bench_startup PRIVATE sheetport-terminal SQLite::SQLite3)
