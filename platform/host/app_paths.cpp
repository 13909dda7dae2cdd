/*
 * Picks the default data and content folders, falling back to the working directory when the
 * platform gives no answer.
 */
#include "platform/host/app_paths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
    char* path = SDL_GetPrefPath("Tarvello", "Ridgefire");
    if (!path) return std::filesystem::current_path() / "ridgefire-data";
    std::filesystem::path result(path);
    // SDL allocated the string, so it is freed here, after the path has copied it.
    SDL_free(path);
    return result;
}

std::filesystem::path DefaultContentDir() {
    if (const char* configured = std::getenv("RIDGEFIRE_CONTENT")) return configured;
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Reached where /proc does not exist, for example outside Linux.
    if (error) return std::filesystem::current_path() / "content";
    return executable.parent_path().parent_path() / "content";
}

}  // namespace engine
