#pragma once
// Small helpers the authoring tool's commands share.

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace author {

/// Prints "artillery-author <command>: <message>" to stderr and returns the
/// tool's exit status for bad input (2).
int CommandFailure(std::string_view command, std::string_view message);

/// Parses the whole text as a number; false on any stray character.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

/// When this program was built (its file's time): outputs older than the tool
/// are rebuilt. Empty when it cannot be told.
std::optional<std::filesystem::file_time_type> ToolBuildTime();

}  // namespace author
