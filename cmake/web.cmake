# The web build: the same game compiled to WebAssembly by Debian's emscripten
# (configured through emcmake; web.sh and scripts/web-test do it), drawing
# with WebGL 2 into the page of web/. Included by the top CMakeLists instead
# of the desktop's package look-ups: it makes the same targets, from
#   RIDGEFIRE_WEB_LIBS        SDL2, SDL2_mixer, Bullet and SQLite built by
#                             scripts/web-libraries (static, WebAssembly)
#   RIDGEFIRE_NATIVE_CONTENT  the content the desktop build baked (build/content):
#                             models, levels and pre-broken buildings are packaged
#                             as they are, never made again here
# and the header-only libraries (GLM, nlohmann-json, stb) from their Debian packages.

set(RIDGEFIRE_WEB_LIBS "" CACHE PATH "Static WebAssembly libraries made by scripts/web-libraries")
set(RIDGEFIRE_NATIVE_CONTENT "" CACHE PATH "The desktop build's content folder (build/content)")
set(RIDGEFIRE_EM_CACHE "$ENV{EM_CACHE}" CACHE PATH "The writable copy of emscripten's system libraries (scripts/web-libraries)")
if(NOT EXISTS "${RIDGEFIRE_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "RIDGEFIRE_WEB_LIBS (${RIDGEFIRE_WEB_LIBS}) holds no libraries: run scripts/web-libraries")
endif()
if(NOT EXISTS "${RIDGEFIRE_NATIVE_CONTENT}/scenes/Loading.scene.json")
  message(FATAL_ERROR "RIDGEFIRE_NATIVE_CONTENT (${RIDGEFIRE_NATIVE_CONTENT}) holds no built content: build the desktop game first")
endif()

# Every compile and link runs with the writable library cache and Debian's
# Node modules, whatever the shell that runs the build has set.
if(NOT IS_DIRECTORY "${RIDGEFIRE_EM_CACHE}/sysroot")
  message(FATAL_ERROR "RIDGEFIRE_EM_CACHE (${RIDGEFIRE_EM_CACHE}) is no emscripten cache: run scripts/web-libraries")
endif()
set(launcher ${CMAKE_COMMAND} -E env EM_CACHE=${RIDGEFIRE_EM_CACHE} NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
set(CMAKE_C_LINKER_LAUNCHER ${launcher})
set(CMAKE_CXX_LINKER_LAUNCHER ${launcher})

# C++ exceptions are caught (the content loaders turn a bad file into one clear
# error); the toolchain's libc++ has them through JavaScript, not wasm's own.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What libc++ 13 lacks of C++20 (std::bit_cast), in front of every file.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web_libcxx_compat.h>")
# The coroutine types come from <experimental/coroutine> here (platform/coroutine_compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Only the libraries' own folders go on the include path: /usr/include as a
# whole would put the desktop's C library in front of the toolchain's.
set(RIDGEFIRE_WEB_HEADERS ${PROJECT_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${RIDGEFIRE_WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${RIDGEFIRE_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

function(ridgefire_web_import name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LIBS;OPTIONS")
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

set(libs ${RIDGEFIRE_WEB_LIBS}/lib)
ridgefire_web_import(glm::glm INCLUDE ${RIDGEFIRE_WEB_HEADERS})
ridgefire_web_import(nlohmann_json::nlohmann_json INCLUDE ${RIDGEFIRE_WEB_HEADERS})
# Debian's libstb.so holds the code of stb_truetype and stb_vorbis on the
# desktop; here the same headers are compiled once into a small library.
file(WRITE ${PROJECT_BINARY_DIR}/stb_library.c.new
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n#include <stb/stb_vorbis.h>\n")
file(COPY_FILE ${PROJECT_BINARY_DIR}/stb_library.c.new ${PROJECT_BINARY_DIR}/stb_library.c ONLY_IF_DIFFERENT)
add_library(ridgefire_web_stb STATIC ${PROJECT_BINARY_DIR}/stb_library.c)
target_include_directories(ridgefire_web_stb SYSTEM PRIVATE ${RIDGEFIRE_WEB_HEADERS})
target_compile_options(ridgefire_web_stb PRIVATE -w)
ridgefire_web_import(PkgConfig::STB INCLUDE ${RIDGEFIRE_WEB_HEADERS} LIBS ridgefire_web_stb)
ridgefire_web_import(SDL2::SDL2 INCLUDE ${RIDGEFIRE_WEB_LIBS}/include/SDL2 ${RIDGEFIRE_WEB_LIBS}/include
  LIBS ${libs}/libSDL2.a)
ridgefire_web_import(PkgConfig::SDL2_MIXER INCLUDE ${RIDGEFIRE_WEB_LIBS}/include
  LIBS ${libs}/libSDL2_mixer.a SDL2::SDL2)
ridgefire_web_import(SQLite::SQLite3 INCLUDE ${RIDGEFIRE_WEB_LIBS}/include LIBS ${libs}/libsqlite3.a)
# WebGL 2 is OpenGL ES 3.0.
ridgefire_web_import(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(BULLET_INCLUDE_DIRS ${RIDGEFIRE_WEB_LIBS}/include/bullet)
set(BULLET_LIBRARIES ${libs}/libBulletDynamics.a ${libs}/libBulletCollision.a ${libs}/libLinearMath.a)

# ridgefire_web_game(<target>): the game executable as the page's files in
# build-web/web/: ridgefire.js and ridgefire.wasm (the program), ridgefire.data
# with ridgefire-data.js (the content), the page, its manifest, icons and the
# service worker, whose cache is named after a hash of everything it serves.
function(ridgefire_web_game target)
  set(out ${PROJECT_BINARY_DIR}/web)
  # Every layer's objects go in whole: components register themselves from
  # files nothing else names.
  get_property(layers GLOBAL PROPERTY RIDGEFIRE_LAYERS)
  target_link_libraries(${target} PRIVATE ${layers})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ridgefire SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${out})
  # Linking to a .js keeps emscripten's own page (and its failing minify step) out.
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString
    --pre-js ${PROJECT_SOURCE_DIR}/web/storage.js --js-library ${PROJECT_SOURCE_DIR}/web/page_library.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/storage.js ${PROJECT_SOURCE_DIR}/web/page_library.js)

  # The content as the desktop build made it, less its build files.
  set(staged ${PROJECT_BINARY_DIR}/content-staged)
  add_custom_target(ridgefire_web_content ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/content
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${RIDGEFIRE_NATIVE_CONTENT}/resources ${staged}/content/resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${RIDGEFIRE_NATIVE_CONTENT}/scenes ${staged}/content/scenes
    COMMAND ${CMAKE_COMMAND} -E copy ${RIDGEFIRE_NATIVE_CONTENT}/app.json ${RIDGEFIRE_NATIVE_CONTENT}/ads.json
            ${RIDGEFIRE_NATIVE_CONTENT}/settings.json ${staged}/content/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${out}/ridgefire.data
            --preload ${staged}/content@/content --js-output=${out}/ridgefire-data.js --no-heap-copy
    COMMENT "Packaging the game's content for the page"
    VERBATIM)

  # The page and its icons (the game's emblem on its navy field).
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(emblem ${PROJECT_SOURCE_DIR}/content/images/emblem.svg)
  set(icons)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${out}/icon-${size}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
              "--background-color=\#17213D" --format=png --output=${out}/icon-${size}.png ${emblem}
      DEPENDS ${emblem} VERBATIM)
    list(APPEND icons ${out}/icon-${size}.png)
  endforeach()
  add_custom_target(ridgefire_web_page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${icons}
    COMMENT "Writing the page and its service worker"
    VERBATIM)
  add_dependencies(ridgefire_web_page ${target} ridgefire_web_content)
endfunction()
