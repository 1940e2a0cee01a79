# Installs the build into a fresh prefix, checks that every file is where
# desktops and `man` look for it, and starts the installed game from another
# folder: it must find its data files and its window module by itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DMODULE_DIR=lib/... -P CheckInstall.cmake
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

# The install writes the build's list of installed files, which is the user's
# for removing a real install again: it is put back as it was.
set(manifest ${BUILD_DIR}/install_manifest.txt)
if(EXISTS ${manifest})
  file(READ ${manifest} userManifest)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(DEFINED userManifest)
  file(WRITE ${manifest} "${userManifest}")
else()
  file(REMOVE ${manifest})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/velloquintarix
    ${MODULE_DIR}/velloquintarix-window.so
    share/velloquintarix/QUELB1.SCR
    share/velloquintarix/QUELB2.SCR
    share/velloquintarix/QUELB3.SCR
    share/velloquintarix/IMAGES.DAT
    share/applications/velloquintarix.desktop
    share/man/man6/velloquintarix.6)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velloquintarix.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(REMOVE_ITEM installed ${expected})
if(installed)
  message(FATAL_ERROR "installed but not expected: ${installed}")
endif()

# The desktop entry starts the installed binary by name and shows our icon.
file(READ ${prefix}/share/applications/velloquintarix.desktop entry)
foreach(line "Exec=velloquintarix" "Icon=velloquintarix" "Type=Application")
  if(NOT entry MATCHES "\n${line}\n")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# The man page and the binary name the same version.
execute_process(COMMAND ${prefix}/bin/velloquintarix --version OUTPUT_VARIABLE shown RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT shown STREQUAL "velloquintarix ${VERSION}\n")
  message(FATAL_ERROR "--version said '${shown}' (status ${result}), expected ${VERSION}")
endif()
file(STRINGS ${prefix}/share/man/man6/velloquintarix.6 title REGEX "^\\.TH ")
if(NOT title MATCHES "\"VELLOQUINTARIX ${VERSION}\"")
  message(FATAL_ERROR "the man page's title line '${title}' does not name version ${VERSION}")
endif()

# Started from a folder without data files, the installed game finds its
# own: the title screen comes up instead of "File not found".
file(WRITE ${elsewhere}/title.txt "wait 2\ndump\n")
execute_process(COMMAND ${prefix}/bin/velloquintarix --headless --script title.txt
                WORKING_DIRECTORY ${elsewhere}
                TIMEOUT 120
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT out MATCHES "^screen=title ")
  message(FATAL_ERROR "the installed game did not reach its title (status ${result}): ${out}${errors}")
endif()

# Its window comes from the installed module, found from where the binary
# is: with no data files (and SDL's dummy driver) it opens and reports what
# it missed.
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${prefix}/bin/velloquintarix --data .
                WORKING_DIRECTORY ${elsewhere}
                TIMEOUT 120
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR NOT errors MATCHES "File not found at address ")
  message(FATAL_ERROR "the installed game did not open its window (status ${result}): ${errors}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
