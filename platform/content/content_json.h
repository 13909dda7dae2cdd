#pragma once
// Reading content files: whole files as text or bytes, and JSON with the line
// and column of a syntax error, failing with a ContentFault that names the file.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflection.h"

namespace engine {

/// `file` is the name used in messages (relative to the content folder).
std::string ReadContentText(const std::filesystem::path& path, const std::string& file);
std::vector<uint8_t> ReadContentBytes(const std::filesystem::path& path, const std::string& file);
Json ParseContentJson(std::string_view text, const std::string& file);

/// The first key of a JSON object that is not among `allowed`, or "" when all are known.
std::string FirstUnknownKey(const Json& object, std::initializer_list<std::string_view> allowed);

}  // namespace engine
