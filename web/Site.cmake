# Puts the page together in SITE (cmake -P): the page's files from
# PAGE_SOURCE, the game's .js, .wasm and .data from GAME, all named for one
# build. The build's id is a digest of everything the page serves, so that
# any change gives a new id: the game's three files carry it in their names
# (a .js can only ask for the .wasm and .data of its own build, whatever a
# browser's cache still holds), page.js asks for that .js, and the service
# worker carries it, so that browsers fetch it anew and replace the cache
# they keep offline. A page file says @VQ_BUILD@ for the id.
foreach(variable PAGE_SOURCE GAME SITE PAGE_FILES ICONS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Site.cmake needs -D${variable}=...")
  endif()
endforeach()
string(REPLACE "," ";" page_files "${PAGE_FILES}")
string(REPLACE "," ";" icons "${ICONS}")
set(game_endings js wasm data)

set(digests "")
foreach(file ${page_files} sw.js)
  file(SHA256 ${PAGE_SOURCE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(ending ${game_endings})
  file(SHA256 ${GAME}/velloquintarix.${ending} digest)
  string(APPEND digests "velloquintarix.${ending} ${digest}\n")
endforeach()
foreach(icon ${icons})
  file(SHA256 ${SITE}/${icon} digest)
  string(APPEND digests "${icon} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 12 build)

# A file is written only when it changes, so that a server's dates say
# which files are new.
function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path}.new "${content}")
  file(RENAME ${path}.new ${path})
endfunction()

# The files of earlier builds go: the folder holds this build's page alone.
file(GLOB stale ${SITE}/velloquintarix*.*)
foreach(file ${stale})
  get_filename_component(name ${file} NAME)
  if(NOT name MATCHES "^velloquintarix-${build}\\.(js|wasm|data)$")
    file(REMOVE ${file})
  endif()
endforeach()

foreach(ending wasm data)
  configure_file(${GAME}/velloquintarix.${ending} ${SITE}/velloquintarix-${build}.${ending} COPYONLY)
endforeach()
# The .js names the .wasm and the .data it loads as quoted strings.
file(READ ${GAME}/velloquintarix.js script)
foreach(ending wasm data)
  string(FIND "${script}" "\"velloquintarix.${ending}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "velloquintarix.js does not name velloquintarix.${ending}: the page cannot name it for its build")
  endif()
  string(REPLACE "\"velloquintarix.${ending}\"" "\"velloquintarix-${build}.${ending}\"" script "${script}")
endforeach()
write_if_changed(${SITE}/velloquintarix-${build}.js "${script}")

foreach(file ${page_files} sw.js)
  file(READ ${PAGE_SOURCE}/${file} content)
  string(REPLACE "@VQ_BUILD@" "${build}" content "${content}")
  write_if_changed(${SITE}/${file} "${content}")
endforeach()
