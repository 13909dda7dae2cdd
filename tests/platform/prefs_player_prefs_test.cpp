// The preference store: typed round trips, deleting, a write surviving a killed
// process, transactions all or nothing wherever the writer dies, damaged and
// foreign databases moved aside, a briefly locked database waited for at
// start, a held one never waited for on a frame, and what stands in the
// file's place reported to the player.

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"
#include "tests/support/file_holder.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

/// A store in a fresh folder, with the warnings and errors it logs.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // The sink captures this fixture and keeps warnings and errors only, so an empty _lines means
    // the store had nothing to complain about.
    PlayerPrefsTest() {
        _previousSink = engine::Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) _lines.emplace_back(line);
        });
    }
    // Closing comes first so that anything logged on the way still reaches _lines. The sink must
    // be put back before the members go, since it points into this object.
    ~PlayerPrefsTest() override {
        PlayerPrefs::Close();
        engine::Log::SetSink(_previousSink);
    }
    std::filesystem::path File() const { return _dir.Path() / "prefs.sqlite"; }
    /// The files moved aside as damaged.
    std::vector<std::filesystem::path> Aside() const {
        // Directory order is unspecified, so callers check that there is exactly one entry before
        // using the first.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Makes the reads that follow depend on what reached the file, not on what the store held in
    // memory.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(_dir.Path());
    }
    /// The player hears once that the saved progress was kept aside, and under
    /// which name (not the folder: on a phone that means nothing).
    static void ExpectToldOnceItWasKeptAs(const std::filesystem::path& kept) {
        // Taking the notice also clears it, so a test can call this only once for each file moved
        // aside.
        EXPECT_EQ(PlayerPrefs::TakeSaveNotice(),
                  "Saved progress couldn't be read and was kept aside as " +
                      kept.filename().string());
        EXPECT_FALSE(PlayerPrefs::TakeSaveNotice().has_value()) << "told once";
    }

    testsupport::TempDir _dir;
    std::vector<std::string> _lines;
    engine::Log::Sink _previousSink;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripByKindAndSurviveReopening) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("CurrentLevel", 17);
    PlayerPrefs::SetInt("Lowest", INT_MIN);
    PlayerPrefs::SetFloat("Volume", 0.3f);
    // Below the smallest normal float, so the value is lost if any step flushes subnormals to zero
    // or rounds through short text.
    PlayerPrefs::SetFloat("Tiny", 1.0e-38f);
    PlayerPrefs::SetString("Name", "Ridgefire \xE2\x98\x85");
    // An empty value must stay distinct from a missing key: HasKey is true and the default passed
    // to GetString is not used.
    PlayerPrefs::SetString("Empty", "");
    // Quotes and SQL text in a key must be stored as plain data and found again under the same
    // key.
    PlayerPrefs::SetString("it's\"; DROP TABLE prefs; --", "quoted");
    // The first pass reads the values just written, then the Reopen at the end of the body makes
    // the second pass read what the file kept.
    for (const char* pass : {"written", "reopened"}) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 17);
        EXPECT_EQ(PlayerPrefs::GetInt("Lowest"), INT_MIN);
        EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.3f);
        EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), 1.0e-38f);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ridgefire \xE2\x98\x85");
        EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
        EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
        EXPECT_EQ(PlayerPrefs::GetString("it's\"; DROP TABLE prefs; --"), "quoted");
        EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
        EXPECT_EQ(PlayerPrefs::GetInt("Missing", -4), -4);
        EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1) << "another kind reads as absent";
        Reopen();
    }
    // The key held the integer 17. Were the old kind left behind, GetInt would still find it
    // instead of returning its default.
    PlayerPrefs::SetString("CurrentLevel", "eighteen");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 0) << "a write replaces the kind too";
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "eighteen");
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreDurableAndTheStoreGoesOn) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("Money", 500);
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetString("Owned", "BIG");
    PlayerPrefs::DeleteKey("Money");
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Sound"));
    PlayerPrefs::DeleteAll();
    // Without reopening, the checks would show only that the keys are gone from memory.
    Reopen();
    for (const char* key : {"Money", "Sound", "Owned"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    PlayerPrefs::SetInt("Money", 20);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 20);
}

TEST_F(PlayerPrefsTest, WritesSurviveTheWriterBeingKilled) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    // The store is not open yet at this point: an SQLite connection must not be carried across a
    // fork, so writer and test each open their own.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The writer reports each value once its call has returned, then goes
        // on writing until it is killed in the middle of some write.
        ::close(progress[0]);
        PlayerPrefs::Open(_dir.Path());
        // The loop has no end of its own. The writer leaves by the kill or by a failed write to
        // the pipe, and _exit keeps it from running the test framework's cleanup.
        for (int i = 1;; ++i) {
            PlayerPrefs::SetInt("Counter", i);
            PlayerPrefs::SetString("Last", std::to_string(i));
            if (::write(progress[1], &i, sizeof(i)) != sizeof(i)) ::_exit(1);
        }
    }
    ::close(progress[1]);
    int reported = 0;
    // Stops after 40 values, or at end of file if the writer died early. End of file can arrive
    // only because this process has closed its own copy of the write end.
    for (int value; reported < 40 && ::read(progress[0], &value, sizeof(value)) == sizeof(value);) {
        reported = value;
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(progress[0]);
    // Proves that the writer was still running when killed, rather than having left by itself.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(reported, 40);

    PlayerPrefs::Open(_dir.Path());
    const int counter = PlayerPrefs::GetInt("Counter");
    // The writer goes on after its last report is read, so the file may hold more than 40 but not
    // less.
    EXPECT_GE(counter, reported) << "every write that returned is on disk";
    const std::string last = PlayerPrefs::GetString("Last");
    // The two values are separate writes, so the kill can fall between them: with Counter at 57,
    // Last may be 57 or still 56.
    EXPECT_TRUE(last == std::to_string(counter) || last == std::to_string(counter - 1)) << last;
    EXPECT_TRUE(Aside().empty());
    EXPECT_TRUE(_lines.empty());
}

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = char(random());
    return bytes;
}

TEST_F(PlayerPrefsTest, DamagedDatabaseIsMovedAsideAndAFreshOneKeepsWorking) {
    struct Damage {
        const char* name;
        bool keepHeader;  // the SQLite header intact, the pages garbage
    };
    for (const Damage damage : {Damage{"garbage file", false}, Damage{"garbled pages", true}}) {
        SCOPED_TRACE(damage.name);
        // Clears the previous round's file, so that exactly one is expected in each round.
        for (const auto& file : Aside()) std::filesystem::remove(file);
        _lines.clear();
        PlayerPrefs::Open(_dir.Path());
        // Enough keys to make the file larger than 4096 bytes, which is asserted below, so there
        // is real content to spoil behind the header.
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::Close();
        std::string bytes;
        {
            std::ifstream in(File(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(bytes.size(), 4096u);
        // An SQLite header is 100 bytes long. Keeping it leaves a file that looks like a database
        // at first sight: of 8192 bytes, the last 8092 would be replaced.
        const size_t keep = damage.keepHeader ? 100 : 0;
        bytes.replace(keep, bytes.size() - keep, RandomBytes(bytes.size() - keep));
        // The temporary stream closes at the end of this statement, so the damaged bytes are in
        // the file before Open looks at it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;

        PlayerPrefs::Open(_dir.Path());
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        ExpectToldOnceItWasKeptAs(aside[0]);
        PlayerPrefs::SetInt("CurrentLevel", 3);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3) << "the fresh store is on disk";
        EXPECT_FALSE(PlayerPrefs::TakeSaveNotice().has_value()) << "a sound file is no news";

        std::ifstream kept(aside[0], std::ios::binary);
        // By now bytes holds the damaged content, so this compares the file with what Open was
        // given.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes)
            << "the damaged file is kept as it was";
        ASSERT_EQ(_lines.size(), 1u);
        EXPECT_NE(_lines[0].find("was damaged; kept as"), std::string::npos) << _lines[0];
        // Leaves an empty, sound store for the next round to fill.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ADatabaseHeldByAnotherProcessIsWaitedForNotMovedAside) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("CurrentLevel", 12);
    // Closed before the fork so that the child inherits no open connection, and so that the Open
    // below has to meet the lock.
    PlayerPrefs::Close();

    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    // These locks belong to a process and do not conflict within one, so the holder has to be a
    // separate process.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Hold SQLite's pending and shared lock bytes (at 1 GiB in the file,
        // per its locking protocol), as a writer in another process does.
        const int fd = ::open(File().c_str(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000;
        // Covers SQLite's pending byte, the reserved byte after it and the 510 shared bytes: 1 + 1
        // + 510 = 512.
        lock.l_len = 512;
        // F_SETLK fails at once instead of waiting, and the outcome goes through the pipe so the
        // parent can tell a failed setup from a failed test.
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
        if (::write(locked[1], &ok, 1) != 1) ::_exit(1);
        // The lock goes when the process ends, so Open has to wait out what is left of the 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::_exit(0);
    }
    ::close(locked[1]);
    char ok = 0;
    // Blocks until the child has tried for its lock. Without this, Open might run before there is
    // anything to wait for.
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ::close(locked[0]);
    ASSERT_EQ(ok, 1);

    PlayerPrefs::Open(_dir.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 12);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(Aside().empty());
    EXPECT_TRUE(_lines.empty()) << _lines.front();
}

/// Runs `body` in a child process and returns its exit status (-1 when killed).
int InChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A failed expectation inside body is recorded only in the child. The parent learns
        // nothing but the exit status.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kFaultExit = 86;  // the store's test switch ends the process with it

TEST_F(PlayerPrefsTest, ATransactionIsSavedWholeOrNotAtAllWhereverTheWriterDies) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("Money", 100);
    // Each child opens the store for itself, so the parent must not hold it open across the fork.
    PlayerPrefs::Close();
    // Exit after 0, 1, 2 and all 3 writes of the transaction (before it commits).
    for (int point = 0; point <= 3; ++point) {
        SCOPED_TRACE("exit after write " + std::to_string(point));
        const int status = InChild([&] {
            PlayerPrefs::Open(_dir.Path());
            ::setenv("RIDGEFIRE_PREFS_EXIT_AT", std::to_string(point).c_str(), 1);
            // The switch is set in the child alone and after its Open, so the parent's own
            // transaction further down runs without it.
            PlayerPrefs::SetInt("Single", 1);  // one write: the switch leaves it alone
            engine::PrefsTransaction().SetInt("Money", 60).SetInt("Shells", 1).SetInt("Flag", 1).Commit();
        });
        // A status of 0 would mean that the commit went through and the exit point was never
        // reached.
        ASSERT_EQ(status, kFaultExit);
        PlayerPrefs::Open(_dir.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("Single"), 1);
        // No round commits, so the value is 100 each time, even at point 3 where all three writes
        // had been made.
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 100);
        EXPECT_FALSE(PlayerPrefs::HasKey("Shells"));
        EXPECT_FALSE(PlayerPrefs::HasKey("Flag"));
        PlayerPrefs::Close();
    }
    PlayerPrefs::Open(_dir.Path());
    engine::PrefsTransaction().SetInt("Money", 60).SetInt("Shells", 1).Commit();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("Shells"), 1);
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PlayerPrefsTest, WritesThatWaitLongReachTheFileAsTheirNetEffect) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("Old", 1);
    {
        testsupport::FileHolder holder(File());
        // A long session on a held file: the waiting writes fold together.
        for (int win = 1; win <= 500; ++win) {
            engine::PrefsTransaction().SetInt("CurrentLevel", win).SetInt("MoneyAmount", win * 10).Commit();
        }
        // The last word on this key is a deletion, so none of the 500 amounts before it may reach
        // the file.
        PlayerPrefs::DeleteKey("MoneyAmount");
        PlayerPrefs::SetString("Note", "kept");
        // 500 commits, one deletion and one string. Folding does not change the count, which is of
        // transactions and not of remaining values.
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 502u);
        // The release has to come before Pump, which can write the queue only once the file is
        // free.
        holder.Release();
        PlayerPrefs::Pump();
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 0u);
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Old"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 500);
    EXPECT_FALSE(PlayerPrefs::HasKey("MoneyAmount"));
    EXPECT_EQ(PlayerPrefs::GetString("Note"), "kept");

    {
        testsupport::FileHolder holder(File());
        PlayerPrefs::SetInt("Gone", 1);
        PlayerPrefs::DeleteAll();  // what came before it, saved or waiting, goes
        // Order matters when writes are folded: this one comes after the DeleteAll and must
        // survive it.
        PlayerPrefs::SetInt("After", 2);
        holder.Release();
        PlayerPrefs::Pump();
    }
    Reopen();
    // Old was already in the file and Gone was only waiting. The deletion must reach both.
    EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("After"), 2);
}

TEST_F(PlayerPrefsTest, AHeldDatabaseIsNeverWaitedForAndTheWritesWaitInOrder) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("CurrentLevel", 4);
    {
        testsupport::FileHolder holder(File());
        // Neither commit waits for the holder (it holds on for the whole test).
        EXPECT_FALSE(engine::PrefsTransaction().SetInt("CurrentLevel", 5).SetInt("Money", 30).Commit());
        // False means not on disk yet, not lost: the write joins the queue.
        EXPECT_FALSE(engine::PrefsTransaction().SetInt("CurrentLevel", 6).Commit());
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 2u);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 6) << "reads see what waits";
        // A retry while the file is still held must leave both transactions queued.
        PlayerPrefs::RetryNow();
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 2u);
        EXPECT_TRUE(PlayerPrefs::SaveProblem().empty()) << "a short hold is no news for the player";
        holder.Release();
        PlayerPrefs::Pump();
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 0u);
    }
    Reopen();
    // Written in order, 5 and then 6 leave 6. The other way round, the file would end up with the
    // older level.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 30);
    EXPECT_TRUE(_lines.empty()) << _lines.front();
}

// Returns void because the ASSERT macros need it. A failure in here ends only this function, not
// the calling test.
void MakeDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ADatabaseThatIsNotOursIsMovedAsideLikeADamagedOne) {
    // Both are sound SQLite files, so looking for damage would not catch them. The first even has
    // a table called prefs, but with other columns than the store's.
    const char* foreign[] = {
        "CREATE TABLE prefs(name TEXT, value TEXT); INSERT INTO prefs VALUES('CurrentLevel', '9');",
        "CREATE TABLE scores(player TEXT, points INTEGER);",
    };
    for (const char* sql : foreign) {
        SCOPED_TRACE(sql);
        for (const auto& file : Aside()) std::filesystem::remove(file);
        // The last round left a working store here, which would clash with the tables made next.
        std::filesystem::remove(File());
        _lines.clear();
        MakeDatabase(File(), sql);
        PlayerPrefs::Open(_dir.Path());
        EXPECT_TRUE(PlayerPrefs::SaveProblem().empty());
        ASSERT_EQ(Aside().size(), 1u);
        ExpectToldOnceItWasKeptAs(Aside()[0]);
        PlayerPrefs::SetInt("CurrentLevel", 3);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);
        // The reopening above is the point: a store that failed to recognise its own file would
        // have moved a second one aside.
        EXPECT_EQ(Aside().size(), 1u) << "and only once: the fresh store is ours";
        ASSERT_EQ(_lines.size(), 1u);
        EXPECT_NE(_lines[0].find("is not a preference file of this game"), std::string::npos)
            << _lines[0];
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, WhatStandsInTheFilesPlaceIsReportedLeftAloneAndSavedOnceItIsGone) {
    struct Obstacle {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        // The exact text that SaveProblem returns, and also the end of the notice to the player.
        const char* reason;
    };
    const Obstacle obstacles[] = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         "prefs.sqlite is a folder, not a file"},
        {"a FIFO", [](const auto& path) { ::mkfifo(path.c_str(), 0600); },
         "prefs.sqlite is not a regular file"},
        {"a dangling link",
         [](const auto& path) { std::filesystem::create_symlink(path.string() + "-gone", path); },
         "prefs.sqlite points to a file that does not exist"},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        _lines.clear();
        obstacle.make(File());
        PlayerPrefs::Open(_dir.Path());
        EXPECT_EQ(PlayerPrefs::SaveProblem(), obstacle.reason);
        // Nothing can be saved, so the commit reports false, but the values stay readable and wait
        // for the obstacle to go.
        EXPECT_FALSE(engine::PrefsTransaction().SetInt("CurrentLevel", 2).SetInt("Money", 25).Commit());
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 25) << "the game plays on with what it wrote";
        EXPECT_EQ(PlayerPrefs::TakeSaveNotice(),
                  std::string("Progress can't be saved: ") + obstacle.reason);
        EXPECT_FALSE(PlayerPrefs::TakeSaveNotice().has_value()) << "told once";
        ASSERT_FALSE(_lines.empty());
        EXPECT_NE(_lines[0].find(File().string()), std::string::npos) << _lines[0];
        EXPECT_EQ(_lines.size(), 1u) << "one line, not one per write";
        // symlink_status looks at the link itself. Following it would report the dangling link as
        // not found and hide whether it is still there.
        EXPECT_TRUE(std::filesystem::symlink_status(File()).type() !=
                    std::filesystem::file_type::regular)
            << "left as it is";

        // Removes the link itself, not a target, and works on the folder because it is empty.
        std::filesystem::remove(File());
        // Asks for an attempt at once. With the path free, the store makes its file and writes
        // what was waiting.
        PlayerPrefs::RetryNow();
        EXPECT_EQ(PlayerPrefs::PendingTransactions(), 0u);
        EXPECT_TRUE(PlayerPrefs::SaveProblem().empty());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2);
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 25);
        PlayerPrefs::Close();
        // Frees the path, which the next obstacle has to occupy.
        std::filesystem::remove(File());
    }
}

TEST_F(PlayerPrefsTest, TheCommitObserverHearsOfEachDurableTransaction) {
    int commits = 0;
    PlayerPrefs::SetCommitObserver([&] { ++commits; });
    PlayerPrefs::Open(_dir.Path());
    // Two values in one transaction count once and the single write below counts once, which makes
    // 2. Opening the store adds none.
    engine::PrefsTransaction().SetInt("a", 1).SetInt("b", 2).Commit();
    PlayerPrefs::SetFloat("c", 1.0f);
    EXPECT_EQ(commits, 2);
    // The observer refers to the local counter, so it must be taken off before the test returns.
    // The fixture closes the store only after that.
    PlayerPrefs::SetCommitObserver({});
}

}  // namespace
