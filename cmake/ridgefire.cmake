# Helpers shared by the folders' CMakeLists.
#
# Source files are collected by folder so that adding a file needs no edit
# here; CONFIGURE_DEPENDS re-runs the glob when files appear or vanish.

# ridgefire_sources(<out-var> <dir>...) collects the .cpp files under the folders.
function(ridgefire_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# ridgefire_layer(<name> <sources>...) builds one layer of the game: a shared
# library on the desktop (so that the components' static registrations always
# run: a static archive would drop object files nothing refers to by name), and
# an object library for the web, whose objects the game executable takes in
# whole (ridgefire_web_game in cmake/web.cmake), for the same reason.
function(ridgefire_layer name)
  if(EMSCRIPTEN)
    add_library(${name} OBJECT ${ARGN})
    set_property(GLOBAL APPEND PROPERTY RIDGEFIRE_LAYERS ${name})
  else()
    add_library(${name} SHARED ${ARGN})
  endif()
endfunction()

# ridgefire_library(<name> <dir>...) builds a layer from the folders' sources;
# while a layer has no sources yet it is an interface library, so the layers
# above it still configure.
function(ridgefire_library name)
  ridgefire_sources(sources ${ARGN})
  if(sources)
    ridgefire_layer(${name} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# ridgefire_link(<name> PUBLIC|PRIVATE libs...) links whichever kind the library is.
function(ridgefire_link name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    list(REMOVE_ITEM ARGN PUBLIC PRIVATE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} ${ARGN})
  endif()
endfunction()

# ridgefire_precompile(<target>) precompiles the heavy headers most of the
# engine and game include (JSON, GLM, the containers): about a third less
# compile time. Not for the fracture geometry core, which must build with the
# standard library and GLM alone.
function(ridgefire_precompile target)
  target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp> <functional> <memory> <string> <unordered_map> <vector>)
endfunction()
