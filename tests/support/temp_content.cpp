/*
 * Fills a temporary folder with the copied content and writes a test's files into it, replacing
 * any already at the same path.
 */
#include "tests/support/temp_content.h"

#include <fstream>

namespace testsupport {

std::filesystem::path DataContent() { return SourceDir() / "tests/data/content"; }

TempContent::TempContent() {
    std::filesystem::copy(DataContent(), _dir.Path(), std::filesystem::copy_options::recursive);
}

// `relative` must not be absolute: the join would then drop the folder and write elsewhere.
void TempContent::Write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path path = _dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void TempContent::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    // Views the bytes as chars without copying them, so both overloads share one way of writing.
    Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace testsupport
