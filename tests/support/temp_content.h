#pragma once
// A content folder of its own for a test: a copy of tests/data/content (a
// settings file, a few prefabs, meshes and scenes) that the test adds files to.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/engine_test.h"

namespace testsupport {

/// tests/data/content in the source tree.
std::filesystem::path DataContent();

class TempContent {
public:
    TempContent();
    const std::filesystem::path& Path() const { return _dir.Path(); }
    /// Writes a file at a path relative to the folder, making its folders.
    void Write(const std::string& relative, std::string_view bytes) const;
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    TempDir _dir;
};

}  // namespace testsupport
