# Checks shared by the install test and the package test: what an installed
# game must hold and do, wherever it was installed or unpacked.
cmake_policy(VERSION 3.20)

# The files an install puts under its prefix, the game's program in BINDIR.
function(vq_installed_files out bindir moduleDir)
  set(files
      ${bindir}/velloquintarix
      ${moduleDir}/velloquintarix-window.so
      share/velloquintarix/QUELB1.SCR
      share/velloquintarix/QUELB2.SCR
      share/velloquintarix/QUELB3.SCR
      share/velloquintarix/IMAGES.DAT
      share/applications/velloquintarix.desktop
      share/man/man6/velloquintarix.6.gz
      share/doc/velloquintarix/copyright
      share/doc/velloquintarix/changelog.gz)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND files share/icons/hicolor/${size}x${size}/apps/velloquintarix.png)
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# PREFIX holds the files of vq_installed_files and nothing else.
function(vq_check_installed_files prefix bindir moduleDir)
  vq_installed_files(expected ${bindir} ${moduleDir})
  file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
  foreach(f ${expected})
    if(NOT f IN_LIST installed)
      message(SEND_ERROR "not installed: ${f}")
    endif()
  endforeach()
  list(REMOVE_ITEM installed ${expected})
  if(installed)
    message(SEND_ERROR "installed but not expected: ${installed}")
  endif()
endfunction()

# The text of a file compressed with gzip.
function(vq_read_gzipped file out)
  execute_process(COMMAND gzip -dc ${file} OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot decompress ${file}: ${result}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The installed binary, its man page and its changelog name the same version.
function(vq_check_version prefix bindir version)
  execute_process(COMMAND ${prefix}/${bindir}/velloquintarix --version
                  OUTPUT_VARIABLE shown RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0 OR NOT shown STREQUAL "velloquintarix ${version}\n")
    message(SEND_ERROR "--version said '${shown}' (status ${result}), expected ${version}")
  endif()
  vq_read_gzipped(${prefix}/share/man/man6/velloquintarix.6.gz page)
  if(NOT page MATCHES "\n\\.TH [^\n]*\"VELLOQUINTARIX ${version}\"")
    message(SEND_ERROR "the man page's title line does not name version ${version}")
  endif()
  vq_read_gzipped(${prefix}/share/doc/velloquintarix/changelog.gz changes)
  if(NOT changes MATCHES "^velloquintarix \\(${version}\\) ")
    message(SEND_ERROR "the changelog's newest entry is not version ${version}")
  endif()
endfunction()

# Started from ELSEWHERE, a folder without data files, the installed game
# finds its own data (the title screen comes up instead of "File not found")
# and its window module (which opens on SDL's dummy driver and, with no data
# files, reports what it missed).
function(vq_check_game_runs prefix bindir elsewhere)
  set(game ${prefix}/${bindir}/velloquintarix)
  file(MAKE_DIRECTORY ${elsewhere})
  file(WRITE ${elsewhere}/title.txt "wait 2\ndump\n")
  execute_process(COMMAND ${game} --headless --script title.txt
                  WORKING_DIRECTORY ${elsewhere} TIMEOUT 120
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^screen=title ")
    message(SEND_ERROR "the installed game did not reach its title (status ${result}): ${out}${errors}")
  endif()

  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
  execute_process(COMMAND ${game} --data .
                  WORKING_DIRECTORY ${elsewhere} TIMEOUT 120
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "File not found at address ")
    message(SEND_ERROR "the installed game did not open its window (status ${result}): ${errors}")
  endif()
endfunction()
