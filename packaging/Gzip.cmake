# cmake -DIN=FILE -DOUT=FILE.gz -P Gzip.cmake: compresses as Debian wants it,
# at the highest level and without the name and time of the input, so that
# the same source always makes the same bytes.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN} failed: ${result}")
endif()
