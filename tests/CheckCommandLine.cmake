# The game binary's answers to --help, --version, bad command lines and
# outputs or files it cannot use:
#   cmake -DGAME=path/to/velloquintarix -DVERSION=... -DDATA=data-folder -DWORK=scratch-folder
#         -P CheckCommandLine.cmake
# Standard error is checked whole: each message is one line that begins with
# the program's name.
function(run expectedStatus expectedOut expectedErr)
  cmake_parse_arguments(PARSE_ARGV 3 run "" "INPUT;OUTPUT_FILE" "")
  set(redirect "")
  if(run_INPUT)
    file(WRITE ${WORK}/input.txt "${run_INPUT}")
    list(APPEND redirect INPUT_FILE ${WORK}/input.txt)
  endif()
  if(run_OUTPUT_FILE)
    list(APPEND redirect OUTPUT_FILE ${run_OUTPUT_FILE})
  else()
    list(APPEND redirect OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${GAME} ${run_UNPARSED_ARGUMENTS} RESULT_VARIABLE status ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK} TIMEOUT 60 ${redirect})
  if(NOT status STREQUAL expectedStatus)
    message(SEND_ERROR "'${run_UNPARSED_ARGUMENTS}': status ${status}, expected ${expectedStatus}\n${err}")
  endif()
  if(NOT out MATCHES "${expectedOut}")
    message(SEND_ERROR "'${run_UNPARSED_ARGUMENTS}': standard output lacks '${expectedOut}':\n${out}")
  endif()
  if(NOT err MATCHES "^${expectedErr}$")
    message(SEND_ERROR "'${run_UNPARSED_ARGUMENTS}': standard error is not '${expectedErr}':\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/folder.txt)
file(WRITE ${WORK}/file.txt "")
set(line "velloquintarix: [^\n]*\n")

run(0 "^Usage: velloquintarix .*--scale N [^\n]*N from 1 to 16.*Keys in a game.*Exit status:" "" --help)
run(0 "^velloquintarix ${VERSION}\n$" "" --version)
run(1 "" "velloquintarix: cannot write to standard output\n" --help OUTPUT_FILE /dev/full)
# A bad command line says what is wrong in one line; nothing starts.
set(help " \\(velloquintarix --help lists the options\\)\n")
run(2 "^$" "velloquintarix: unknown option '--bogus'${help}" --bogus)
run(2 "^$" "velloquintarix: --scale takes a whole number from 1 to 16, not '0'${help}" --scale 0)
run(2 "^$" "velloquintarix: --volume needs a number from 0 to 100${help}" --volume)
# --data must name a folder, before any window opens.
run(2 "^$" "velloquintarix: --data missing: no such folder\n" --data missing)
run(2 "^$" "velloquintarix: --data file.txt: not a folder\n" --data file.txt)
run(2 "^$" "velloquintarix: folder.txt: cannot open the script: [^\n]*\n" --headless --script folder.txt)

# A missing data file: the game's report, then which file, where it was
# looked for and how to name another folder.
set(address "at address [0-9A-F][0-9A-F][0-9A-F][0-9A-F]:[0-9A-F][0-9A-F][0-9A-F][0-9A-F]")
run(1 "^$" "velloquintarix: File not found ${address}\nvelloquintarix: QUELB1.SCR is not in [^\n]*/empty; name the folder that holds the data files with --data DIR\n"
    --headless --script - --data empty INPUT "wait 1\n")
# Output that cannot be written is a failure.
run(1 "" "velloquintarix: cannot write the dump to standard output\n"
    --headless --script - --data ${DATA} INPUT "wait 1\ndump\n" OUTPUT_FILE /dev/full)
run(1 "^$" "velloquintarix: <stdin>:2: cannot write the snapshot /dev/full\n"
    --headless --script - --data ${DATA} INPUT "wait 1\nsnapshot /dev/full\n")
