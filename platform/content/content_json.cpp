/*
 * Reads whole content files into memory and parses JSON text, turning failures into a ContentFault
 * that carries the display name passed as `file`, not the path that was opened. Both readers open
 * through one helper and check the stream again once it is used up. Parsing works on text already
 * in memory, so it can also serve text that never was a file.
 */
#include "platform/content/content_json.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/content/content_fault.h"

namespace engine {
namespace {

[[noreturn]] void FailFile(const std::string& file, std::string message) {
    throw ContentFault({file, "", "", std::move(message)});
}

std::ifstream OpenContentFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) FailFile(file, "cannot be read");
    return stream;
}

}  // namespace

std::string ReadContentText(const std::filesystem::path& path, const std::string& file) {
    std::ifstream stream = OpenContentFile(path, file);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Reaching the end sets eof, not bad, so an empty file gives an empty string and only a read
    // error throws.
    if (stream.bad()) FailFile(file, "cannot be read");
    return text;
}

std::vector<uint8_t> ReadContentBytes(const std::filesystem::path& path, const std::string& file) {
    std::ifstream stream = OpenContentFile(path, file);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                               std::istreambuf_iterator<char>());
    if (stream.bad()) FailFile(file, "cannot be read");
    return bytes;
}

Json ParseContentJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // The library's text reads "[json.exception.parse_error.101] parse error at
        // line 3, column 5: ..." (or "number overflow parsing '1e400'" for a number
        // no double holds); keep it from after the bracket.
        const std::string what = error.what();
        const size_t start = what.find("] ");
        FailFile(file, "invalid JSON, " + (start == std::string::npos ? what : what.substr(start + 2)));
    }
}

std::string FirstUnknownKey(const Json& object, std::initializer_list<std::string_view> allowed) {
    // Keys must match exactly, case included; the scan stops at the first miss in the object's
    // iteration order.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return it.key();
    }
    return {};
}

}  // namespace engine
