#pragma once
// Test fixtures: a headless engine with an empty live scene and a private
// temporary folder (the preference store and any files a test writes).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene.h"

namespace testsupport {

/// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The built content folder (build/content) and the source tree.
std::filesystem::path ContentDir();
std::filesystem::path SourceDir();
/// Paths of the built executables.
std::filesystem::path ArtilleryExecutable();
std::filesystem::path AuthorExecutable();

/// Runs a command line, returning its exit status; stdout and stderr together in `output`.
int RunCommand(const std::string& commandLine, std::string* output = nullptr);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    /// An engine with other options (another content folder, a seed); the data
    /// folder is always the fixture's temporary folder.
    explicit EngineTest(engine::EngineOptions options);
    ~EngineTest() override;

    engine::Engine& Engine() { return *_engine; }
    engine::Scene& Scene() { return _engine->ActiveScene(); }
    const TempDir& Temp() const { return _temp; }
    /// Runs frames of 1/60 s.
    void StepFrames(int frames) { _engine->StepFrames(frames); }
    void StepSeconds(double seconds) { _engine->StepSeconds(seconds); }

    /// The options EngineTest() uses: headless, seed 1, the built content folder.
    static engine::EngineOptions DefaultOptions(const std::filesystem::path& dataDir);

private:
    TempDir _temp;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testsupport
