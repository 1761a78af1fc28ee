# Checks that the includes of the sources below ROOT point one way:
#   gui <- state <- playfield <- rules <- windows <- the program's main files,
# that a backend folder (each folder inside gui/ but gui/backend) is included only by itself and
# by a main file, that the game's folders see gui/ only through its face (the headers at the top of
# gui/) and never its backends' side (gui/backend: Backend.h, WindowPeer.h, what only the backends
# share), that no header of the face includes the backends' side (the game would see it through it),
# and that each toolkit is seen only by its own backend: Qt in gui/qt, <windows.h> and its kin
# in gui/win32, Emscripten in gui/web.
#
#   cmake -DROOT=src -P CheckLayering.cmake
# fails with one line per include that breaks the rule. With -DEXPECTED=FILE it instead fails
# unless those lines are exactly the ones in FILE: how the check itself is tested.

cmake_minimum_required(VERSION 3.21)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> [-DEXPECTED=<file>] -P CheckLayering.cmake")
endif()

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(layers gui state playfield rules windows)
# What the backends share and the game must not see: the one folder inside gui/ that is no backend.
set(backend_side gui/backend)

# The folder a source file or an included path belongs to: "gui/<backend>" (or gui/backend, the
# backends' side), a layer, or "program" for the main files and anything else at the top.
function(folder_of path out)
  string(REGEX MATCH "^([^/]+)/(([^/]+)/)?" head "${path}")
  set(top "${CMAKE_MATCH_1}")
  set(sub "${CMAKE_MATCH_3}")
  if(top STREQUAL "gui" AND sub AND path MATCHES "^gui/[^/]+/.")
    set(${out} "gui/${sub}" PARENT_SCOPE)
  elseif(top AND top IN_LIST layers)
    set(${out} "${top}" PARENT_SCOPE)
  else()
    set(${out} "program" PARENT_SCOPE)
  endif()
endfunction()

# How far up the one-way order a folder stands; a backend stands with gui.
function(rank_of folder out)
  if(folder STREQUAL "program")
    list(LENGTH layers rank)
  else()
    string(REGEX REPLACE "/.*" "" layer "${folder}")
    list(FIND layers "${layer}" rank)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The backend folder that alone may include a system header, or nothing for a header anyone may.
function(toolkit_owner header out)
  string(TOLOWER "${header}" lower)
  if(header MATCHES "^Q")
    set(${out} "gui/qt" PARENT_SCOPE)
  elseif(lower MATCHES "^(windows|windowsx|win[a-z0-9]*|commctrl|commdlg|shellapi|shlobj|mmsystem|uxtheme|dwmapi)\\.h$")
    set(${out} "gui/win32" PARENT_SCOPE)
  elseif(lower MATCHES "^emscripten")
    set(${out} "gui/web" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.hpp" "${ROOT}/*.cpp" "${ROOT}/*.c")
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
  folder_of("${source}" from)
  rank_of("${from}" from_rank)
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" spelled "${line}")
    set(header "${CMAKE_MATCH_1}")
    if(spelled MATCHES "^<")
      toolkit_owner("${header}" owner)
      if(owner AND NOT from STREQUAL owner)
        list(APPEND faults "${source} includes ${spelled}: only ${owner} may")
      endif()
      continue()
    endif()
    # A quoted name without a folder is the including file's neighbour.
    if(NOT header MATCHES "/")
      continue()
    endif()
    folder_of("${header}" to)
    if(to STREQUAL "program")
      continue()
    endif()
    rank_of("${to}" to_rank)
    if(to_rank GREATER from_rank)
      list(APPEND faults "${source} includes ${spelled}: ${to} stands above ${from}")
    elseif(to STREQUAL backend_side)
      if(NOT from MATCHES "^gui" AND NOT from STREQUAL "program")
        list(APPEND faults "${source} includes ${spelled}: the backends' side of gui, not the game's")
      elseif(from STREQUAL "gui" AND source MATCHES "\\.h(pp)?$")
        list(APPEND faults "${source} includes ${spelled}: a header of the game's face, so the game would see it")
      endif()
    elseif(to MATCHES "^gui/" AND NOT to STREQUAL from AND NOT from STREQUAL "program")
      list(APPEND faults "${source} includes ${spelled}: only ${to} itself and the main files may")
    endif()
  endforeach()
endforeach()

string(REPLACE ";" "\n" found "${faults}")
if(EXPECTED)
  file(READ "${EXPECTED}" wanted)
  string(STRIP "${wanted}" wanted)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "The layering check found:\n${found}\n\nbut should have found:\n${wanted}")
  endif()
  message(STATUS "The layering check finds exactly the faults planted in ${ROOT}")
elseif(faults)
  message(FATAL_ERROR "Includes against the layering (gui <- state <- playfield <- rules <- windows, "
    "each toolkit only in its own gui/ folder):\n${found}")
else()
  list(LENGTH sources count)
  message(STATUS "${count} sources, every include points down the layering")
endif()
