# Makes the Debian package of the build, checks what it declares and holds,
# unpacks it into a folder of its own and starts the game from there: the
# unpacked program must find its data files and its window module by itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DPACKAGE=NAME.deb -DMODULE_DIR=lib/... -P CheckPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledGame.cmake)
set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(deb ${WORK_DIR}/${PACKAGE})
if(NOT result EQUAL 0 OR NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack did not make ${PACKAGE} (status ${result}):\n${out}")
endif()

# The libraries come from the binaries; the version from the project.
foreach(field Package Version Section Depends)
  execute_process(COMMAND dpkg-deb --field ${deb} ${field} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "velloquintarix" OR NOT Version STREQUAL VERSION OR NOT Section STREQUAL "games")
  message(SEND_ERROR "the package says it is ${Package} ${Version} in section ${Section}")
endif()
foreach(library libsdl2 libpng libc6)
  if(NOT Depends MATCHES "(^|, )${library}[^,]* \\(>= ")
    message(SEND_ERROR "the package does not depend on ${library}: ${Depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract ${deb} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${deb}: ${result}")
endif()
# Debian keeps the programs of its games in games/.
vq_check_installed_files(${root}/usr games ${MODULE_DIR})
vq_check_version(${root}/usr games ${VERSION})
vq_check_game_runs(${root}/usr games ${WORK_DIR}/elsewhere)
