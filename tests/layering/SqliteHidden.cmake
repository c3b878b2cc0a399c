# cmake -DNM=... -DLIBRARIES="a.so;b.so" -P SqliteHidden.cmake
# The SQLite access layer is a private part of the libraries that link it:
# none of them exports a symbol of its namespace (functions, type
# information, vtables).
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${library}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)_Z(T[ISV])?N6sqlite[^\n]*" leaked "${symbols}")
  if(leaked)
    message(FATAL_ERROR "${library} exports symbols of the SQLite access layer:${leaked}")
  endif()
endforeach()
