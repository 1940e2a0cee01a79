# Puts the page together in SITE (cmake -P): the page's files from
# PAGE_SOURCE, the game's .js, .wasm and .data and the practice module's
# .js and .wasm from GAME, all named for one build. The build's id is a digest of everything the page serves, so that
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
# Each module of the page and the files it is made of.
set(modules velloquintarix velloquintarix-practice)
set(endings_velloquintarix js wasm data)
set(endings_velloquintarix-practice js wasm)

set(digests "")
foreach(file ${page_files} sw.js)
  file(SHA256 ${PAGE_SOURCE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(module ${modules})
  foreach(ending ${endings_${module}})
    file(SHA256 ${GAME}/${module}.${ending} digest)
    string(APPEND digests "${module}.${ending} ${digest}\n")
  endforeach()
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
  if(NOT name MATCHES "^velloquintarix(-practice)?-${build}\\.(js|wasm|data)$")
    file(REMOVE ${file})
  endif()
endforeach()

foreach(module ${modules})
  set(files ${endings_${module}})
  list(REMOVE_ITEM files js)
  foreach(ending ${files})
    configure_file(${GAME}/${module}.${ending} ${SITE}/${module}-${build}.${ending} COPYONLY)
  endforeach()
  # The .js names the files it loads as quoted strings.
  file(READ ${GAME}/${module}.js script)
  foreach(ending ${files})
    string(FIND "${script}" "\"${module}.${ending}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${module}.js does not name ${module}.${ending}: the page cannot name it for its build")
    endif()
    string(REPLACE "\"${module}.${ending}\"" "\"${module}-${build}.${ending}\"" script "${script}")
  endforeach()
  write_if_changed(${SITE}/${module}-${build}.js "${script}")
endforeach()

foreach(file ${page_files} sw.js)
  file(READ ${PAGE_SOURCE}/${file} content)
  string(REPLACE "@VQ_BUILD@" "${build}" content "${content}")
  write_if_changed(${SITE}/${file} "${content}")
endforeach()
