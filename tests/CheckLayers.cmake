# Fails when an include under src/ goes against the layers, top to bottom:
#   app (and main.cpp, web_main.cpp, web_practice_main.cpp) -> practice -> flow -> play -> display -> machine,
# with the hosts (machine/headless, machine/sdl, machine/web) and the portable
# window part (machine/window) below the game code: a host may use machine/
# and machine/window/, the shared machine code uses no host. Also fails when
# play/, flow/ or display/ reach for time, randomness or threads of their own:
# those come to the game only through machine::Machine.
#
# cmake -DSOURCE_DIR=<project> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.20)

# What each folder may include; a folder that is not listed is an error, so
# that a new folder is given its place here.
set(mayInclude_app app practice flow play display machine machine/window machine/headless machine/sdl machine/web
    machine/journal)
# Practice keeps and reports what the game records, knowing no host, nor the
# program around the game.
set(mayInclude_practice practice play machine)
set(mayInclude_flow flow play display machine)
set(mayInclude_play play display machine)
set(mayInclude_display display machine)
# The shared machine code uses no host.
set(mayInclude_machine machine)
set(mayInclude_machine/window machine machine/window)
set(mayInclude_machine/headless machine machine/window machine/headless)
set(mayInclude_machine/sdl machine machine/window machine/sdl)
set(mayInclude_machine/web machine machine/window machine/web)
# The journal wraps any host and knows none of them.
set(mayInclude_machine/journal machine machine/journal)

# Folders whose code keeps to Machine for time, randomness and threads.
set(gameFolders flow play display)
set(forbiddenInGame "#[ \t]*include[ \t]*<(chrono|random|thread|ctime)>" "(^|[^A-Za-z0-9_:.>])s?rand[ \t]*\\("
                    "(^|[^A-Za-z0-9_.>])(std::)?time[ \t]*\\(")

# The layer of a path relative to src/: machine/<host>/... is the host's own,
# main.cpp, web_main.cpp and web_practice_main.cpp (the page's) belong with app/.
function(layer_of rel out)
  if(rel STREQUAL "main.cpp" OR rel STREQUAL "web_main.cpp" OR rel STREQUAL "web_practice_main.cpp")
    set(${out} app PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "/" ";" parts "${rel}")
  list(LENGTH parts count)
  list(GET parts 0 first)
  if(first STREQUAL "machine" AND count GREATER 2)
    list(GET parts 1 second)
    set(${out} machine/${second} PARENT_SCOPE)
  elseif(count GREATER 1)
    set(${out} ${first} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(src ${SOURCE_DIR}/src)
file(GLOB_RECURSE files ${src}/*.h ${src}/*.cpp)
set(offences "")
foreach(f ${files})
  file(RELATIVE_PATH rel ${src} ${f})
  layer_of(${rel} from)
  if(NOT DEFINED mayInclude_${from})
    list(APPEND offences "src/${rel}: the folder has no place in the layers (tests/CheckLayers.cmake)")
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(STRINGS ${f} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # What a comment says is not code.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included ${CMAKE_MATCH_1})
      # A name beside the includer belongs to its folder; all others are taken from src/.
      if(EXISTS ${dir}/${included} AND NOT included MATCHES "/")
        set(to ${from})
      else()
        layer_of(${included} to)
      endif()
      if(NOT to IN_LIST mayInclude_${from})
        list(APPEND offences "src/${rel}:${number}: ${from}/ includes ${included}, against the layers")
      endif()
    endif()
    if(from IN_LIST gameFolders)
      foreach(pattern IN LISTS forbiddenInGame)
        if(code MATCHES "${pattern}")
          string(STRIP "${code}" shown)
          list(APPEND offences "src/${rel}:${number}: '${shown}': time, randomness and threads come through Machine")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "The layers are broken:\n  ${text}")
endif()
