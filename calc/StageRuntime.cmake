# Stages what the extension runs on into STAGE (cmake -P, with BUILD and
# STAGE): the shared libraries into lib/ and the sheetport program into bin/,
# their run paths turned from the build folder into $ORIGIN so that they work
# from wherever LibreOffice unpacks the extension; the sheetport Python
# package into component/pythonpath/; the sample symbol database into data/.
# Debug information stays in the build; the extension carries lean binaries.
function(strip_debug file)
  if(STRIP)
    execute_process(COMMAND ${STRIP} --strip-debug ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip --strip-debug ${file} failed")
    endif()
  endif()
endfunction()

file(MAKE_DIRECTORY ${STAGE}/lib ${STAGE}/bin ${STAGE}/data ${STAGE}/component/pythonpath)

file(GLOB libraries ${BUILD}/lib/*.so.0 ${BUILD}/lib/libsheetport-gtk.so)
foreach(library IN LISTS libraries)
  get_filename_component(name ${library} NAME)
  file(COPY_FILE ${library} ${STAGE}/lib/${name} ONLY_IF_DIFFERENT)
  file(RPATH_SET FILE ${STAGE}/lib/${name} NEW_RPATH "$ORIGIN")
  strip_debug(${STAGE}/lib/${name})
endforeach()

file(COPY_FILE ${BUILD}/bin/sheetport ${STAGE}/bin/sheetport ONLY_IF_DIFFERENT)
file(RPATH_SET FILE ${STAGE}/bin/sheetport NEW_RPATH "$ORIGIN/../lib")
strip_debug(${STAGE}/bin/sheetport)

file(REMOVE_RECURSE ${STAGE}/component/pythonpath/sheetport)
file(COPY ${BUILD}/python/sheetport DESTINATION ${STAGE}/component/pythonpath
  FILES_MATCHING PATTERN "*.py" PATTERN "_location.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)

file(COPY_FILE ${BUILD}/lib/USER/Data/symbols.db ${STAGE}/data/symbols.db ONLY_IF_DIFFERENT)
