# The framework's floors, lowest first: the public headers (afx/), the files
# beside them (strings, resources, fonts, device contexts), the window system
# (window/), the controls (controls/), then the MFC classes (mfc/) and the
# automation (automation/). A file may include the public headers and any
# internal header of its own floor or of a floor below; naming the automation
# (a hand-written declaration of one of its functions) is for the automation
# and its public headers alone.
#
#   cmake -DFRAMEWORK=<folder of the framework's sources> -P FrameworkFloors.cmake
# fails and names every file that reaches up.
cmake_minimum_required(VERSION 3.20)
if(NOT FRAMEWORK)
  message(FATAL_ERROR "usage: cmake -DFRAMEWORK=<platform/afx> -P FrameworkFloors.cmake")
endif()

# The automation's public headers, for the automation's users above the
# framework.
set(automation_headers afx/Automation.h afx/UserInput.h afx/InputKeys.h afx/ModalHandlers.h)
# The internal headers of the floor beside the public headers.
set(base_headers AfxInternal.h PangoFonts.h DeviceContext.h StyleNames.h FrameworkStrings.h)
# What each folder may not include: the folders above it.
set(above_afx window controls mfc automation)
set(above_base window controls mfc automation)
set(above_window controls mfc automation)
set(above_controls mfc automation)
set(above_mfc automation)

set(faults "")
function(check_file file folder)
  file(RELATIVE_PATH name ${FRAMEWORK} ${file})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]*" top "${header}")
    if(top IN_LIST above_${folder})
      list(APPEND faults "${name} includes ${header}")
    elseif(NOT folder STREQUAL "afx" AND header IN_LIST automation_headers)
      list(APPEND faults "${name} includes the automation's ${header}")
    elseif(folder STREQUAL "afx" AND header IN_LIST base_headers)
      list(APPEND faults "${name} includes the internal ${header}")
    endif()
  endforeach()
  if(NOT folder STREQUAL "afx")
    file(STRINGS ${file} named REGEX "automation::|namespace automation")
    if(named)
      list(APPEND faults "${name} names the automation")
    endif()
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB base_files ${FRAMEWORK}/*.cpp ${FRAMEWORK}/*.h)
foreach(file IN LISTS base_files)
  check_file(${file} base)
endforeach()
foreach(folder afx window controls mfc)
  file(GLOB_RECURSE files ${FRAMEWORK}/${folder}/*.cpp ${FRAMEWORK}/${folder}/*.h)
  foreach(file IN LISTS files)
    check_file(${file} ${folder})
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "the framework's floors reach up:\n  ${text}")
endif()
message(STATUS "the framework's floors point down")
