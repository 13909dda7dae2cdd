/*
 * Forks a child that takes the lock and reports over one pipe, then waits on the other until
 * Release sends it a byte.
 */
#include "tests/support/file_holder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport {

FileHolder::FileHolder(const std::filesystem::path& file) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(_release), 0);
    _pid = ::fork();
    if (_pid == 0) {
        sqlite3* db = nullptr;
        // IMMEDIATE takes the write lock at once; a plain BEGIN would put it off until the first
        // write.
        char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        // _exit skips the exit handlers the child inherited from the test program.
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        char go;
        if (::read(_release[0], &go, 1) < 0) ::_exit(1);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried for the lock, so the constructor does not return before the
    // outcome is known.
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 1);
    ::close(ready[0]);
    ::close(ready[1]);
}

FileHolder::~FileHolder() {
    Release();
}

void FileHolder::Release() {
    // Makes a second call do nothing, such as the destructor's after an explicit Release.
    if (_pid <= 0) return;
    const char go = 1;
    EXPECT_EQ(::write(_release[1], &go, 1), 1);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
    ::close(_release[0]);
    ::close(_release[1]);
}

}  // namespace testsupport
