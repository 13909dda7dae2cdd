/*
 * Checks a resource path by its text alone, without touching the disk, and returns the first
 * reason to refuse it or an empty string.
 */
#include "platform/content/resource_path.h"

namespace engine {

std::string ResourcePathProblem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.size() > kMaxResourcePath) {
        return "the path is longer than " + std::to_string(kMaxResourcePath) + " characters";
    }
    if (path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string_view::npos) return "use '/' between folders, not '\\'";
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL character";
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        // For the last segment slash is npos and substr takes the rest. "a/b/" is refused: after
        // the second slash the remaining segment is empty.
        const std::string_view segment = path.substr(start, slash - start);
        if (segment.empty()) return "the path has an empty folder name";
        if (segment == "." || segment == "..") return "'.' and '..' are not allowed in paths";
        if (slash == std::string_view::npos) return {};
        start = slash + 1;
    }
}

}  // namespace engine
