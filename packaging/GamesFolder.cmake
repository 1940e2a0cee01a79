# Run by cpack on the installed tree before it is packed: Debian keeps the
# programs of its games in /usr/games. The game finds its data and its window
# module from there as from bin/: both folders sit beside share/ and lib/.
file(GLOB programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VQ_BINDIR}/*")
foreach(program ${programs})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(name ${program} NAME)
  get_filename_component(prefix ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${prefix}/games)
  file(RENAME ${program} ${prefix}/games/${name})
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
