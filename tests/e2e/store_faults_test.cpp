// The store's faults, played through the game: a read-only data folder, a
// full disk, a folder in the file's place, a database that is not ours and a
// file held by another program each leave a game that starts at the saved
// progress, plays, says why progress can't be saved (on screen, and the log
// names the file) and loses nothing that had been saved before.
//
// The read-only folder and the full disk are small filesystems (tmpfs) in a
// mount namespace of the run's own (util-linux unshare); where namespaces are
// not allowed those cases are skipped.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/artillery_run.h"
#include "tests/support/engine_test.h"
#include "tests/support/file_holder.h"

namespace {

namespace fs = std::filesystem;
using e2e::ArtilleryRun;

class StoreFaultsTest : public ::testing::Test {
protected:
    /// Progress saved by a won level 1 (level 2 and its reward) in `_saved`.
    static void SetUpTestSuite() {
        _saved = new testsupport::TempDir;
        const ArtilleryRun first = ArtilleryRun::Run("--autoplay --level 1 --data-dir " +
                                                     _saved->Path().string());
        ASSERT_EQ(first.exitCode, 0) << first.output;
        _progress = first.stats["progress"];
        ASSERT_EQ(_progress["level"], 2);
    }
    static void TearDownTestSuite() {
        delete _saved;
        _saved = nullptr;
    }
    static fs::path SavedFile() { return _saved->Path() / "prefs.sqlite"; }

    /// The game plays from the saved level with saving failing for `reason`,
    /// which the banner told the player.
    static void ExpectPlaysAndSays(const ArtilleryRun& run, const fs::path& file,
                                   const std::string& reason) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_FALSE(run.Levels().empty()) << run.output;
        EXPECT_EQ(run.Levels()[0]["scene"], "Level2") << "started at the saved level";
        EXPECT_NE(run.output.find("cannot save to " + file.string()), std::string::npos)
            << run.output;
        ExpectShown(run, reason);
    }

    static void ExpectShown(const ArtilleryRun& run, const std::string& reason) {
        EXPECT_EQ(run.stats["store"]["shown"], "Progress can't be saved: " + reason) << run.output;
    }

    /// The progress in a data folder, as a later start reads it.
    static nlohmann::json ProgressIn(const fs::path& dir) {
        const ArtilleryRun run = ArtilleryRun::Run("--frames 1 --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.stats["progress"];
    }

    static bool NamespacesAllowed() {
        return testsupport::RunCommand("unshare -rm true") == 0;
    }

    static inline testsupport::TempDir* _saved = nullptr;
    static inline nlohmann::json _progress;
};

constexpr const char* kPlay = "--autoplay --seconds 30 --data-dir ";

TEST_F(StoreFaultsTest, AReadOnlyDataFolder) {
    if (!NamespacesAllowed()) GTEST_SKIP() << "no mount namespaces here";
    testsupport::TempDir dir;
    const std::string d = dir.Path().string();
    const ArtilleryRun run = ArtilleryRun::RunInShell(
        "unshare -rm sh -c 'mount -t tmpfs tmpfs " + d + " && cp " + SavedFile().string() + " " +
            d + "/ && mount -o remount,ro " + d + " && {game}'",
        kPlay + d);
    ExpectPlaysAndSays(run, dir.Path() / "prefs.sqlite", "the save folder is read-only");
    EXPECT_EQ(run.stats["store"]["problem"], "the save folder is read-only");
}

TEST_F(StoreFaultsTest, AFullDisk) {
    if (!NamespacesAllowed()) GTEST_SKIP() << "no mount namespaces here";
    testsupport::TempDir dir, after;
    const std::string d = dir.Path().string();
    // The files as the run left them are copied out of the namespace.
    const ArtilleryRun run = ArtilleryRun::RunInShell(
        "unshare -rm sh -c 'mount -t tmpfs -o size=256k tmpfs " + d + " && cp " +
            SavedFile().string() + " " + d + "/ && (dd if=/dev/zero of=" + d +
            "/filler bs=4k 2>/dev/null; true) && {game}; status=$?; rm " + d +
            "/filler; cp " + d + "/prefs.sqlite* " + after.Path().string() + "/; exit $status'",
        kPlay + d);
    ExpectPlaysAndSays(run, dir.Path() / "prefs.sqlite", "the disk is full");
    const nlohmann::json kept = ProgressIn(after.Path());
    EXPECT_GE(kept["level"].get<int>(), 2) << kept;
    EXPECT_GE(kept["money"].get<int>(), _progress["money"].get<int>()) << kept;
}

TEST_F(StoreFaultsTest, AFolderInTheFilesPlace) {
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "prefs.sqlite");
    const ArtilleryRun run = ArtilleryRun::Run(kPlay + dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(run.Levels().empty()) << run.output;
    EXPECT_NE(run.output.find("prefs.sqlite is a folder, not a file"), std::string::npos)
        << run.output;
    ExpectShown(run, "prefs.sqlite is a folder, not a file");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "prefs.sqlite")) << "left as it is";
}

TEST_F(StoreFaultsTest, ADatabaseThatIsNotOurs) {
    testsupport::TempDir dir;
    fs::copy_file(SavedFile(), dir.Path() / "prefs.sqlite");
    ASSERT_EQ(testsupport::RunCommand("python3 -c \"import sqlite3; c = sqlite3.connect('" +
                                      (dir.Path() / "prefs.sqlite").string() +
                                      "'); c.execute('ALTER TABLE prefs ADD COLUMN extra'); "
                                      "c.commit()\""),
              0);
    const ArtilleryRun run = ArtilleryRun::Run(kPlay + dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is not a preference file of this game"), std::string::npos)
        << run.output;
    // Kept aside, whole; and the next start uses the fresh store, not the foreign one again.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
            !entry.path().string().ends_with("-wal")) {
            ++aside;
        }
    }
    EXPECT_EQ(aside, 1);
    const ArtilleryRun again = ArtilleryRun::Run("--frames 1 --data-dir " + dir.Path().string());
    EXPECT_EQ(again.output.find("is not a preference file"), std::string::npos) << again.output;
}

TEST_F(StoreFaultsTest, AFileHeldByAnotherProgram) {
    testsupport::TempDir dir;
    fs::copy_file(SavedFile(), dir.Path() / "prefs.sqlite");
    {
        testsupport::FileHolder holder(dir.Path() / "prefs.sqlite");
        const ArtilleryRun run = ArtilleryRun::Run(kPlay + dir.Path().string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_FALSE(run.Levels().empty()) << run.output;
        EXPECT_EQ(run.Levels()[0]["scene"], "Level2") << "started at the saved level";
        EXPECT_NE(run.output.find("another program is using the save file"), std::string::npos)
            << run.output;
        ExpectShown(run, "another program is using the save file");
    }
    EXPECT_EQ(ProgressIn(dir.Path()), _progress) << "what was saved before is all there";
}

struct UnsoundCase {
    const char* name;
    const char* sql;  // the stored entry, as another program could leave it
    int level;        // the level the game starts at
};

TEST(StoredValuesTest, UnsoundStoredProgressIsRepairedAndTheGameStartsAtASoundLevel) {
    const UnsoundCase cases[] = {
        {"level 0", "('CurrentLevel', 0, 0, NULL, NULL)", 1},
        {"level -5", "('CurrentLevel', 0, -5, NULL, NULL)", 1},
        {"level at the int limit", "('CurrentLevel', 0, 2147483647, NULL, NULL)", 999999},
        {"money as text", "('MoneyAmount', 2, NULL, NULL, '1234')", 1},
    };
    for (const UnsoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        ASSERT_EQ(ArtilleryRun::Run("--frames 1 --data-dir " + dir.Path().string()).exitCode, 0);
        const fs::path script = dir.Path() / "store.py";
        std::ofstream(script) << "import sqlite3, sys\n"
                                 "c = sqlite3.connect(sys.argv[1])\n"
                                 "c.execute(\"INSERT OR REPLACE INTO prefs VALUES "
                              << c.sql << "\")\nc.commit()\n";
        ASSERT_EQ(testsupport::RunCommand("python3 " + script.string() + " " +
                                          (dir.Path() / "prefs.sqlite").string()),
                  0);
        const ArtilleryRun run = ArtilleryRun::Run("--frames 30 --data-dir " + dir.Path().string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.stats["progress"]["level"], c.level) << run.output;
        EXPECT_NE(run.output.find("repaired it to"), std::string::npos) << run.output;
    }
}

}  // namespace
