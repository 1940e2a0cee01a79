# A plain configure where GoogleTest is missing leaves the tests out with a
# line; asked for with -DVQ_BUILD_TESTS=ON, they need it.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P CheckConfigure.cmake
set(missing -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DVQ_BUILD_BENCH=OFF)
foreach(asked "" "-DVQ_BUILD_TESTS=ON")
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} ${missing} ${asked}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors TIMEOUT 300)
  if(asked STREQUAL "")
    if(NOT result EQUAL 0 OR NOT out MATCHES "GoogleTest is not installed: the tests are not built")
      message(SEND_ERROR "without GoogleTest (status ${result}):\n${out}${errors}")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "-DVQ_BUILD_TESTS=ON configured without GoogleTest:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
