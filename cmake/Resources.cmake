# sheetport_add_resources(TARGET MANIFEST SYMBOL)
#
# Compiles the resources listed in MANIFEST (paths relative to the manifest's
# folder) into a C++ source that defines the resource module SYMBOL, and adds
# that source to TARGET. The manifest and every file it names are tracked, so
# editing a string table or a template rebuilds the owning binary.
function(sheetport_add_resources target manifest symbol)
  get_filename_component(manifest_abs ${manifest} ABSOLUTE)
  get_filename_component(manifest_dir ${manifest_abs} DIRECTORY)
  file(STRINGS ${manifest_abs} lines)
  set(deps ${manifest_abs})
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 3 path)
    list(APPEND deps ${manifest_dir}/${path})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}_resources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND sheetport-rc ${manifest_abs} ${out} ${symbol}
    DEPENDS sheetport-rc ${deps}
    COMMENT "Compiling resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  set_property(TARGET ${target} APPEND PROPERTY SHEETPORT_RESOURCE_MANIFESTS ${manifest_abs})
endfunction()
