target_link_libraries(bench_quote_server PRIVATE sheetport-quotes PkgConfig::ZMQ)
