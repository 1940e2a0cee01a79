# ./play.sh starts the game in the folder it was called from, with the data
# files of the build unless the player names others: a relative --data is
# taken from that folder, and pictures land there.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DDATA_DIR=... -DWORK_DIR=... -P CheckPlayScript.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${DATA_DIR}/ DESTINATION ${WORK_DIR}/own-data)
file(WRITE ${WORK_DIR}/title.txt "wait 2\nsnapshot title.png\ndump\n")
set(ENV{VQ_BUILD_DIR} ${BUILD_DIR})

foreach(data "" "--data;own-data")
  file(REMOVE ${WORK_DIR}/title.png)
  execute_process(COMMAND ${SOURCE_DIR}/play.sh --headless ${data} --script title.txt
                  WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 300
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^screen=title ")
    message(SEND_ERROR "play.sh ${data}: no title (status ${result}):\n${out}${errors}")
  elseif(NOT EXISTS ${WORK_DIR}/title.png)
    message(SEND_ERROR "play.sh ${data}: the snapshot did not land in the folder it was called from")
  endif()
endforeach()

# A --data that names no data files is taken as it is, not replaced by the build's.
file(REMOVE_RECURSE ${WORK_DIR}/own-data)
file(MAKE_DIRECTORY ${WORK_DIR}/own-data)
execute_process(COMMAND ${SOURCE_DIR}/play.sh --headless --data own-data --script title.txt
                WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 300
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(SEND_ERROR "play.sh --data with an empty folder started the game:\n${out}")
endif()

# The game's standard output is its own: what setting up says goes to standard
# error, and a build that is up to date says nothing.
execute_process(COMMAND ${SOURCE_DIR}/play.sh --version WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 300
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT out MATCHES "^velloquintarix [0-9.]+\n$" OR NOT errors STREQUAL "")
  message(SEND_ERROR "play.sh --version (status ${result}) said more than the version:\n${out}---\n${errors}")
endif()
