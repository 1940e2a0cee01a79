# What `cmake --install` puts beside the game for `man` and for Debian (the
# man page, the copyright and the changelog, compressed as Debian wants them),
# and the Debian package of everything installed:
#   cmake --build build --target package   ->   build/velloquintarix_VERSION_ARCH.deb
set(VQ_MAINTAINER "VELLOQUINTARIX developers <velloquintarix@example.org>"
    CACHE STRING "Maintainer named by the Debian package and its changelog")
set(VQ_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

# The changelog's newest entry is the version of the project.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${VQ_PACKAGING_DIR}/changelog @ONLY)

set(VQ_GZIPPED_DOCS "")
foreach(doc ${PROJECT_SOURCE_DIR}/docs/velloquintarix.6 ${VQ_PACKAGING_DIR}/changelog)
  get_filename_component(name ${doc} NAME)
  set(gz ${VQ_PACKAGING_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -DIN=${doc} -DOUT=${gz} -P ${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake
    DEPENDS ${doc} ${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND VQ_GZIPPED_DOCS ${gz})
endforeach()
add_custom_target(vq_docs ALL DEPENDS ${VQ_GZIPPED_DOCS})

install(FILES ${VQ_PACKAGING_DIR}/velloquintarix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${VQ_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${VQ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic drill played as an arcade game")
set(CPACK_PACKAGE_DESCRIPTION
    "Five ships carrying addition problems come down over five columns of a\n"
    "320x200 four-colour screen of the old PC kind. Move the launcher under a\n"
    "ship, set its sum as the answer and fire. Made for children drilling their\n"
    "sums, it plays with the keyboard, a game controller or the mouse.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the game and its window module are linked with, in the
# versions this build needs, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_VQ_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GamesFolder.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installed as a component, cpack writes the list of what it installed
# beside the user's build/install_manifest.txt, not over it.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
