# Runs one whole-game script in the game binary and compares what it prints,
# and its exit status, with the expected output kept beside the script.
# A first line "# arguments: ..." gives the script's own command-line options.
# With VQ_UPDATE_EXPECTED set in the environment the expected file is rewritten.
#   cmake -DGAME=... -DDATA=... -DSCRIPT=NAME.txt -DWORK=folder -P RunScript.cmake
file(STRINGS ${SCRIPT} firstLine LIMIT_COUNT 1)
set(arguments --seed 1)
if(firstLine MATCHES "^# arguments: (.*)$")
  separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()

file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --data ${DATA} ${arguments} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status
                TIMEOUT 120)
string(APPEND output "status ${status}\n")

string(REGEX REPLACE "\\.txt$" ".expected" expectedFile ${SCRIPT})
if(DEFINED ENV{VQ_UPDATE_EXPECTED})
  file(WRITE ${expectedFile} "${output}")
  return()
endif()
file(READ ${expectedFile} expected)
if(NOT output STREQUAL expected)
  file(WRITE ${WORK}/actual.txt "${output}")
  message(FATAL_ERROR "The output differs from ${expectedFile}:\n${output}\nStandard error:\n${errors}\n"
                      "(diff it with ${WORK}/actual.txt)")
endif()
