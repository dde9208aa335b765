# Writes the page's service worker (serviceworker.js) into the page's folder with this build's
# version: a hash of the worker's own source and of every file it caches, so any change of them
# makes a new cache. Run by the build after the page's files are in place:
#   cmake -DFOLDER=page -DNAMES=a,b,... -DTEMPLATE=serviceworker.js -P serviceworker.cmake
string(REPLACE "," ";" names "${NAMES}")
file(SHA256 ${TEMPLATE} hashes)
set(PAGE_FILES "")
foreach(name IN LISTS names)
  file(SHA256 ${FOLDER}/${name} hash)
  string(APPEND hashes "\n${name} ${hash}")
  if(PAGE_FILES)
    string(APPEND PAGE_FILES ", ")
  endif()
  string(APPEND PAGE_FILES "\"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
configure_file(${TEMPLATE} ${FOLDER}/serviceworker.js @ONLY)
