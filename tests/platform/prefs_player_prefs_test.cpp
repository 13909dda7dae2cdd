// The preference store: typed round trips, deleting, a write surviving a killed
// process, damaged databases moved aside, a briefly locked database waited for.

#include <chrono>
#include <climits>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

/// A store in a fresh folder, with the warnings and errors it logs.
class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() {
        // The sink captures this object, so it may stay installed only while the fixture lives.
        // Lines below Warning are dropped, which lets a test demand an empty list.
        _previousSink = engine::Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) _lines.emplace_back(line);
        });
    }
    ~PlayerPrefsTest() override {
        // Closed before the sink is restored, so that anything logged on closing still lands in
        // this fixture's list.
        PlayerPrefs::Close();
        engine::Log::SetSink(_previousSink);
    }
    std::filesystem::path File() const { return _dir.Path() / "prefs.sqlite"; }
    /// The files moved aside as damaged.
    std::vector<std::filesystem::path> Aside() const {
        // Recognised by a part of the file name; the order is whatever the directory gives, so
        // tests look at the count or at a single entry.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Closing first makes later reads come from the file rather than from the open store.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(_dir.Path());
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
    // Below the smallest normal float, about 1.18e-38, so the value survives only if subnormals
    // are stored exactly.
    PlayerPrefs::SetFloat("Tiny", 1.0e-38f);
    PlayerPrefs::SetString("Name", "Ridgefire \xE2\x98\x85");
    PlayerPrefs::SetString("Empty", "");
    // Quotes and SQL in a key must be treated as plain data; the other keys being readable
    // afterwards shows that the table is still there.
    PlayerPrefs::SetString("it's\"; DROP TABLE prefs; --", "quoted");
    // The first pass reads in the session that wrote the values, the second after the reopening at
    // the end of the first.
    for (const char* pass : {"written", "reopened"}) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 17);
        EXPECT_EQ(PlayerPrefs::GetInt("Lowest"), INT_MIN);
        EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.3f);
        EXPECT_EQ(PlayerPrefs::GetFloat("Tiny"), 1.0e-38f);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ridgefire \xE2\x98\x85");
        EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
        // An empty string is a stored value, so the default must not replace it.
        EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
        EXPECT_EQ(PlayerPrefs::GetString("it's\"; DROP TABLE prefs; --"), "quoted");
        EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
        EXPECT_EQ(PlayerPrefs::GetInt("Missing", -4), -4);
        EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1) << "another kind reads as absent";
        Reopen();
    }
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
    // Reopened straight after the deletion, so the keys must be gone from the file too.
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
    // The store is opened only after the fork, in each process separately, because an SQLite
    // connection must not be carried across one.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The writer reports each value once its call has returned, then goes
        // on writing until it is killed in the middle of some write.
        ::close(progress[0]);
        PlayerPrefs::Open(_dir.Path());
        for (int i = 1;; ++i) {
            PlayerPrefs::SetInt("Counter", i);
            PlayerPrefs::SetString("Last", std::to_string(i));
            // Reporting after both calls have returned means that each number the parent reads
            // stands for finished writes. The child leaves through _exit so that it never runs the
            // rest of the test program.
            if (::write(progress[1], &i, sizeof(i)) != sizeof(i)) ::_exit(1);
        }
    }
    ::close(progress[1]);
    int reported = 0;
    // The parent has closed its own write end, so if the child dies early the read returns 0 and
    // the loop ends instead of hanging.
    for (int value; reported < 40 && ::read(progress[0], &value, sizeof(value)) == sizeof(value);) {
        reported = value;
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(progress[0]);
    // A child that ended by itself, for example after a failed pipe write, did not test a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(reported, 40);

    PlayerPrefs::Open(_dir.Path());
    const int counter = PlayerPrefs::GetInt("Counter");
    // The child may have written more between its 40th report and the signal, so the counter can
    // be higher.
    EXPECT_GE(counter, reported) << "every write that returned is on disk";
    const std::string last = PlayerPrefs::GetString("Last");
    // Counter is written before Last, so a kill between the two leaves them one apart: Counter 57
    // with Last 56 or 57, but never 55.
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
        // Both rounds use the same folder, so the file set aside by the first has to go before the
        // second counts its own.
        for (const auto& file : Aside()) std::filesystem::remove(file);
        _lines.clear();
        PlayerPrefs::Open(_dir.Path());
        // Enough keys to take the file past 4096 bytes, so that there are pages beyond the header
        // to damage.
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::Close();
        std::string bytes;
        {
            std::ifstream in(File(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(bytes.size(), 4096u);
        // An SQLite header is 100 bytes long. Keeping it makes the file look like a database at
        // first, so the damage shows only in the pages.
        const size_t keep = damage.keepHeader ? 100 : 0;
        bytes.replace(keep, bytes.size() - keep, RandomBytes(bytes.size() - keep));
        // The temporary stream is flushed and closed at the end of this statement, before the
        // store opens the file.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;

        PlayerPrefs::Open(_dir.Path());
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("CurrentLevel", 3);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3) << "the fresh store is on disk";

        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes)
            << "the damaged file is kept as it was";
        // One line for two openings: the damage is reported once, and the fresh store then reopens
        // silently.
        ASSERT_EQ(_lines.size(), 1u);
        EXPECT_NE(_lines[0].find("was damaged; kept as"), std::string::npos) << _lines[0];
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ADatabaseHeldByAnotherProcessIsWaitedForNotMovedAside) {
    PlayerPrefs::Open(_dir.Path());
    PlayerPrefs::SetInt("CurrentLevel", 12);
    // Closed before the fork, so the child inherits no open connection.
    PlayerPrefs::Close();

    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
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
        // The range covers the pending byte, the reserved byte and the 510 shared bytes.
        lock.l_len = 512;
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
        // Sent only after the lock attempt, so once the parent reads a 1 the lock has been taken.
        if (::write(locked[1], &ok, 1) != 1) ::_exit(1);
        // Long enough for the parent to meet the lock; the child's exit then releases it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::_exit(0);
    }
    ::close(locked[1]);
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ::close(locked[0]);
    ASSERT_EQ(ok, 1);

    // Runs while the child is expected to hold the lock, so the value comes back only if the store
    // waits.
    PlayerPrefs::Open(_dir.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 12);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(Aside().empty());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(_lines.empty()) << _lines.front();
}

}  // namespace
