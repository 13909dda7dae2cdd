# Writes the page's own files into the web build's output folder (cmake -P):
# the page with the sizes of the program and the content (its progress bar's
# total), the manifest, and the service worker with the list of files it
# caches and a version that is the hash of all of them.
#   SOURCE  the web/ folder    OUT  build-web/web
file(SIZE ${OUT}/ridgefire.wasm wasmBytes)
file(SIZE ${OUT}/ridgefire.data dataBytes)
file(READ ${SOURCE}/index.html page)
string(REPLACE "@WASM_BYTES@" "${wasmBytes}" page "${page}")
string(REPLACE "@DATA_BYTES@" "${dataBytes}" page "${page}")
file(WRITE ${OUT}/index.html.new "${page}")
file(COPY_FILE ${OUT}/index.html.new ${OUT}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/index.html.new)
file(COPY_FILE ${SOURCE}/manifest.webmanifest ${OUT}/manifest.webmanifest ONLY_IF_DIFFERENT)

set(files ./ index.html manifest.webmanifest icon-192.png icon-512.png
          ridgefire.js ridgefire.wasm ridgefire-data.js ridgefire.data)
set(hashes "")
set(list "")
foreach(file IN LISTS files)
  if(NOT file STREQUAL "./")
    file(SHA256 ${OUT}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
  endif()
  string(APPEND list "'${file}', ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ", $" "" list "${list}")
file(READ ${SOURCE}/service-worker.js worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${list}" worker "${worker}")
file(WRITE ${OUT}/service-worker.js.new "${worker}")
file(COPY_FILE ${OUT}/service-worker.js.new ${OUT}/service-worker.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/service-worker.js.new)
