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
run(1 "^$" "velloquintarix: <stdin>:2: cannot write the snapshot /dev/full: No space left on device\n"
    --headless --script - --data ${DATA} INPUT "wait 1\nsnapshot /dev/full\n")

# A journal to replay and report on.
run(0 "" "" --headless --script - --data ${DATA} --record ${WORK}/game.vqj INPUT "wait 1\nkey t\nwait 1\n")
set(noSpace "No space left on device")
set(full "velloquintarix: cannot write to standard output\n")
foreach(csv "" --csv)
  run(1 "" "${full}" --report ${WORK}/game.vqj ${csv} --data ${DATA} OUTPUT_FILE /dev/full)
endforeach()
run(1 "" "${full}" --replay ${WORK}/game.vqj --data ${DATA} OUTPUT_FILE /dev/full)
# A journal is read as a stream, also from the standard input; what is no
# journal is refused at its first byte; a missing journal is said before any
# window would open (here none can).
file(READ ${WORK}/game.vqj journal)
run(0 "screen=play" "" --replay - --data ${DATA} INPUT "${journal}")
run(3 "^$" "velloquintarix: /dev/zero:1: a byte that no journal line holds \\(binary data\\?\\)\n"
    --replay /dev/zero --data ${DATA})
set(ENV{SDL_VIDEODRIVER} no-such-driver)
run(3 "^$" "velloquintarix: ${WORK}/missing.vqj: cannot open the journal: No such file or directory\n"
    --replay missing.vqj --window --data ${DATA})
unset(ENV{SDL_VIDEODRIVER})
# The built game finds the data files beside itself from any folder; data
# files that are not the journal's are named with the folder searched.
run(0 "screen=play" "" --replay game.vqj)
run(3 "^$" "velloquintarix: ${WORK}/game.vqj: other data: QUELB1.SCR is not in ${WORK}/empty; name the folder that holds the data files with --data DIR\n"
    --replay game.vqj --data empty)
# A recording that fails says so at once, and the run ends with 1.
run(1 "" "velloquintarix: /dev/full: cannot write the journal: ${noSpace}; the game goes on unrecorded\n"
    --headless --script - --data ${DATA} --record /dev/full INPUT "wait 1\n")
run(1 "" "velloquintarix: /dev/full: cannot write the chart: ${noSpace}\n"
    --report ${WORK}/game.vqj --data ${DATA} --report-png /dev/full)

# An output never replaces a file the run reads, under whatever name; a chart
# that cannot be written leaves the file that was there.
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
file(WRITE ${WORK}/script.txt "wait 1\n")
file(CREATE_LINK ${WORK}/script.txt ${WORK}/linked.txt)
file(READ ${WORK}/data/QUELB1.SCR picture HEX)
set(reads "cannot write the journal: this run reads that file\n")
run(1 "" "velloquintarix: ${WORK}/data/QUELB1.SCR: ${reads}"
    --headless --script script.txt --data data --record data/QUELB1.SCR)
run(1 "" "velloquintarix: ${WORK}/linked.txt: ${reads}"
    --headless --script script.txt --data data --record linked.txt)
run(1 "" "velloquintarix: ${WORK}/game.vqj: cannot write the chart: this run reads that file\n"
    --report game.vqj --data data --report-png game.vqj)
file(READ ${WORK}/data/QUELB1.SCR after HEX)
file(READ ${WORK}/script.txt script)
if(NOT after STREQUAL picture OR NOT script STREQUAL "wait 1\n")
  message(SEND_ERROR "an output replaced an input")
endif()
