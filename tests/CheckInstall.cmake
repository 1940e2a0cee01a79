# Installs the build into a fresh prefix, checks that every file is where
# desktops and `man` look for it, and starts the installed game from another
# folder: it must find its data files and its window module by itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DMODULE_DIR=lib/... -P CheckInstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledGame.cmake)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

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

vq_check_installed_files(${prefix} bin ${MODULE_DIR})

# The desktop entry starts the installed binary by name, keeping practice, and shows our icon.
file(READ ${prefix}/share/applications/velloquintarix.desktop entry)
foreach(line "Exec=velloquintarix --keep-practice" "Icon=velloquintarix" "Type=Application")
  if(NOT entry MATCHES "\n${line}\n")
    message(SEND_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

vq_check_version(${prefix} bin ${VERSION})
vq_check_game_runs(${prefix} bin ${WORK_DIR}/elsewhere)
