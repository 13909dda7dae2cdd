/*
 * Reports command errors in one format and finds the running tool's own file time.
 */
#include "tools/author/author_support.h"

#include <cstdio>

namespace author {

int CommandFailure(std::string_view command, std::string_view message) {
    // The explicit lengths are needed because a string_view need not end in a null.
    std::fprintf(stderr, "artillery-author %.*s: %.*s\n", int(command.size()), command.data(),
                 int(message.size()), message.data());
    return 2;
}

std::optional<std::filesystem::file_time_type> ToolBuildTime() {
    std::error_code error;
    // Linux links this path to the running executable; elsewhere the error yields no time.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(self, error);
    if (error) return std::nullopt;
    return time;
}

}  // namespace author
