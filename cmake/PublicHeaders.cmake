# sheetport_public_headers(TARGET SCOPE SOURCE_DIR FOLDER)
#
# Gives TARGET an include directory that holds only its public header folder:
# a tree in the build directory where FOLDER links to SOURCE_DIR/FOLDER. Code
# that uses the library then reaches "FOLDER/Header.h" and nothing else of the
# library's source directory (its internal headers beside FOLDER).
function(sheetport_public_headers target scope source_dir folder)
  set(tree ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${tree})
  if(NOT EXISTS ${tree}/${folder})
    file(CREATE_LINK ${source_dir}/${folder} ${tree}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${tree})
endfunction()
