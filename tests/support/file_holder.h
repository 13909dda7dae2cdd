#pragma once
// Another program holding the write lock of an SQLite file (a child process
// in a write transaction) until told to let go, or until the object goes.

#include <filesystem>

#include <sys/types.h>

namespace testsupport {

class FileHolder {
public:
    explicit FileHolder(const std::filesystem::path& file);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    void Release();

private:
    pid_t _pid = -1;
    int _release[2] = {-1, -1};
};

}  // namespace testsupport
