/*
 * Gives the tests their surroundings: a temporary folder, the built paths, a command runner and a
 * running engine. EngineTest ties them together, opening the preference store in the temporary
 * folder before the engine starts.
 */
#include "tests/support/engine_test.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/player_prefs.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        _path = base / ("ridgefire-test-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++) + "-" + std::to_string(device() % 100000));
        // False means the name is already taken, so the loop tries another.
        if (std::filesystem::create_directory(_path)) break;
    }
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which would end the program
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path ContentDir() { return RIDGEFIRE_CONTENT_DIR; }
std::filesystem::path SourceDir() { return RIDGEFIRE_SOURCE_DIR; }
std::filesystem::path ArtilleryExecutable() { return RIDGEFIRE_ARTILLERY; }
std::filesystem::path AuthorExecutable() { return RIDGEFIRE_AUTHOR; }

int RunCommand(const std::string& commandLine, std::string* output) {
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    size_t read;
    // Reads to the end even without an output string, so the command is not cut off while writing.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        if (output) output->append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    // A command killed by signal 9 gives 137, as in a shell.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

engine::EngineOptions EngineTest::DefaultOptions(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.contentDir = ContentDir();
    options.dataDir = dataDir;
    return options;
}

EngineTest::EngineTest() : EngineTest(DefaultOptions({})) {}

EngineTest::EngineTest(engine::EngineOptions options) {
    // Replaces the caller's folder, so DefaultOptions can be given an empty one.
    options.dataDir = _temp.Path();
    engine::PlayerPrefs::Open(_temp.Path());
    _engine = std::make_unique<engine::Engine>(std::move(options));
}

EngineTest::~EngineTest() {
    // Destroyed by hand because members outlive the destructor body, and the store must close
    // after the engine.
    _engine.reset();
    engine::PlayerPrefs::Close();
}

}  // namespace testsupport
