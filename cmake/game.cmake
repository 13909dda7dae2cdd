# The game: core, weapons, enemies, ui and services form one library because
# they are one game and use each other; all of it builds on the engine and the
# fracture library.
ridgefire_library(ridgefire_game core weapons enemies ui services)
ridgefire_precompile(ridgefire_game)
ridgefire_link(ridgefire_game PUBLIC ridgefire_platform ridgefire_fracture)
