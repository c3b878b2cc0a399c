# A display backend reads what a control shows from the display's read model
# (afx/ControlView.h) and feeds input through afx/UserInput.h; it never reads
# the automation's snapshot of a control (afx/Automation.h: ControlInfo,
# ModalWindow), which is there for tests and scripts.
#
#   cmake -DBACKEND=<folder of a backend's sources> -P BackendReadsDisplayModel.cmake
# fails and names every file that reads the snapshot.
cmake_minimum_required(VERSION 3.20)
if(NOT BACKEND)
  message(FATAL_ERROR "usage: cmake -DBACKEND=<platform/gtk> -P BackendReadsDisplayModel.cmake")
endif()

set(faults "")
file(GLOB_RECURSE files ${BACKEND}/*.cpp ${BACKEND}/*.h)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name ${BACKEND} ${file})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"afx/Automation.h\"")
  if(includes)
    list(APPEND faults "${name} includes afx/Automation.h")
  endif()
  file(STRINGS ${file} named REGEX "ControlInfo|ItemInfo|RowInfo|DescribeControl|ModalWindow[ \t]*[&*]")
  if(named)
    list(APPEND faults "${name} reads the automation's snapshot")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "the backend reads the automation's snapshot:\n  ${text}")
endif()
message(STATUS "the backend reads the display's read model only")
