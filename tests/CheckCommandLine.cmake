# The game binary's answers to --help, --version and bad command lines:
#   cmake -DGAME=path/to/velloquintarix -DVERSION=... -P CheckCommandLine.cmake
function(run expectedStatus expectedOut expectedErr)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status STREQUAL expectedStatus)
    message(SEND_ERROR "'${ARGN}': status ${status}, expected ${expectedStatus}\n${err}")
  endif()
  if(NOT out MATCHES "${expectedOut}")
    message(SEND_ERROR "'${ARGN}': standard output lacks '${expectedOut}':\n${out}")
  endif()
  if(NOT err MATCHES "${expectedErr}")
    message(SEND_ERROR "'${ARGN}': standard error lacks '${expectedErr}':\n${err}")
  endif()
endfunction()

run(0 "^Usage: velloquintarix .*Keys in a game.*Exit status:" "^$" --help)
run(0 "^velloquintarix ${VERSION}\n$" "^$" --version)
# A bad command line says what is wrong, then how to do it right; nothing starts.
run(2 "^$" "^velloquintarix: unknown option '--bogus'\n\nUsage: " --bogus)
run(2 "^$" "^velloquintarix: --scale takes a whole number from 1 to 16, not '0'\n\nUsage: " --scale 0)
run(2 "^$" "^velloquintarix: --volume needs a number from 0 to 100\n\nUsage: " --volume)
