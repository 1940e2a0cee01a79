# The game binary does not link SDL: it loads its window from the module
# beside it, and only when a window opens.
#   cmake -DGAME=... -DWORK_DIR=... -DINSTALLED_MODULE=... -P CheckWindowModule.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${GAME} RESOLVED_DEPENDENCIES_VAR libraries
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library ${libraries} ${unresolved})
  if(library MATCHES "SDL")
    message(SEND_ERROR "the game binary loads ${library} before it starts")
  endif()
endforeach()

set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/empty ${WORK_DIR}/alone)

# With no data files the window opens (on SDL's dummy driver) and the game
# reports what it missed.
execute_process(COMMAND ${GAME} --data . WORKING_DIRECTORY ${WORK_DIR}/empty TIMEOUT 60
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "File not found at address ")
  message(SEND_ERROR "no data files: status ${status}, expected 1 and the missing file\n${err}")
endif()

# A binary without its module says so; a module installed at the configured
# place would be found instead, so then there is nothing to see.
if(NOT EXISTS ${INSTALLED_MODULE})
  file(COPY ${GAME} DESTINATION ${WORK_DIR}/alone)
  get_filename_component(name ${GAME} NAME)
  execute_process(COMMAND ${WORK_DIR}/alone/${name} --data . WORKING_DIRECTORY ${WORK_DIR}/empty TIMEOUT 60
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "^velloquintarix: cannot open a window: velloquintarix-window.so is in none")
    message(SEND_ERROR "no window module: status ${status}, expected 1 and the module missed\n${err}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
