/*
 * Checks how the level, money, shell and tutorial databases keep progress in PlayerPrefs: under
 * which keys, within which limits, and what they return when an entry holds an unsound value.
 * Tests set values through a database and read the raw entry, or plant a raw entry and read it
 * through the database. The fixture helps with the second way: it collects logged warnings,
 * reopens the store at the test's own path, and gives the clock reading needed to find
 * time-stamped copies.
 */
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/log.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;

class ProgressDatabasesTest : public testsupport::EngineTest {
protected:
    // SetSink returns the sink it replaces, which is put back after `run`. The temporary sink
    // refers to the local `lines`, so it must not stay installed once this function has returned.
    static std::vector<std::string> CaptureWarnings(const std::function<void()>& run) {
        std::vector<std::string> lines;
        auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            // The line arrives as a view, so it is copied into a string that outlasts the
            // callback.
            if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        });
        run();
        engine::Log::SetSink(previous);
        return lines;
    }
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(Temp().Path());
    }
    static int64_t UnixSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

TEST_F(ProgressDatabasesTest, FreshInstallStartsAtLevelOneWithNothing) {
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 1);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
    for (const BulletType type :
         {BulletType::CLASSIC, BulletType::BIG, BulletType::FAST, BulletType::SALVE}) {
        EXPECT_EQ(BulletDatabase::GetBulletCount(type), 0);
    }
    EXPECT_FALSE(TutorialDatabase::HasTapToSwitch());
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());
}

TEST_F(ProgressDatabasesTest, ProgressIsWrittenThroughToTheStore) {
    LevelDatabase::SetCurrentLevel(7);
    MoneyDatabase::SetMoney(-15);  // never below 0
    // The raw entry is checked as well as the getter: -15 must already be 0 in the store, not
    // merely clamped on reading.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmount"), 0);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 7);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
}

// One row of the repair table: `stored` is planted under `key`, and `reads` is both what the
// database must return and what the entry must hold afterwards.
struct StoredCase {
    const char* name;
    const char* key;
    engine::PrefsEntry stored;
    int reads;
};

engine::PrefsEntry IntEntry(int64_t value) {
    return {engine::PrefsEntry::Kind::Int, value, 0.0, ""};
}
engine::PrefsEntry FloatEntry(double value) {
    return {engine::PrefsEntry::Kind::Float, 0, value, ""};
}
engine::PrefsEntry TextEntry(const char* value) {
    return {engine::PrefsEntry::Kind::Text, 0, 0.0, value};
}

// Every key other than the level and money ones reads BIG's count, so a shell row has to use BIG's
// entry, BulletType3.
int ReadByKey(const std::string& key) {
    if (key == "CurrentLevel") return LevelDatabase::GetCurrentLevel();
    if (key == "MoneyAmount") return MoneyDatabase::GetMoney();
    return BulletDatabase::GetBulletCount(BulletType::BIG);
}

TEST_F(ProgressDatabasesTest, UnsoundStoredValuesAreKeptAsideAndRepairedToTheNearestSoundOne) {
    // Widened to 64 bits before adding, so the sum cannot overflow an int whatever the highest
    // level is.
    const int64_t tooHigh = int64_t(LevelDatabase::HIGHEST_LEVEL) + 1;
    // Numeric text is converted, words and infinity become 0, and 1234.6 rounds to 1235. Integers
    // move to the nearest limit: level -5 becomes 1, and 2 to the power 40 becomes 2147483647.
    const StoredCase cases[] = {
        {"level 0", "CurrentLevel", IntEntry(0), 1},
        {"level -5", "CurrentLevel", IntEntry(-5), 1},
        {"level at the int limit", "CurrentLevel", IntEntry(2147483647),
         LevelDatabase::HIGHEST_LEVEL},
        {"level past the top", "CurrentLevel", IntEntry(tooHigh), LevelDatabase::HIGHEST_LEVEL},
        {"level as text", "CurrentLevel", TextEntry("12"), 12},
        {"money as text", "MoneyAmount", TextEntry("1234"), 1234},
        {"money as words", "MoneyAmount", TextEntry("lots"), 0},
        {"money as a float", "MoneyAmount", FloatEntry(1234.6), 1235},
        {"money as infinity", "MoneyAmount", FloatEntry(HUGE_VAL), 0},
        {"money negative", "MoneyAmount", IntEntry(-40), 0},
        {"money past 32 bits", "MoneyAmount", IntEntry(int64_t(1) << 40), 2147483647},
        {"shells negative", "BulletType3", IntEntry(-2), 0},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share keys and may run within the same second, so a copy kept for an earlier row
        // could otherwise be counted for this one.
        PlayerPrefs::DeleteAll();
        // Planted as a raw entry because the setters would not let every value through; SetMoney,
        // for one, stores a negative amount as 0.
        engine::PrefsTransaction().Set(c.key, c.stored).Commit();
        // Taken before the first read, so the stamp of the repair cannot be earlier than this.
        const int64_t before = UnixSeconds();
        const std::vector<std::string> lines = CaptureWarnings([&] {
            EXPECT_EQ(ReadByKey(c.key), c.reads);
            EXPECT_EQ(ReadByKey(c.key), c.reads) << "repaired once, then read as stored";
        });
        // Two reads but one warning: the second read must find a sound value. Stopping here on
        // failure also protects the lines[0] below.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\" held"), std::string::npos)
            << lines[0];
        // No row expects -99, so a missing entry cannot pass for one repaired to 0.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.reads);
        // The value found is kept, whatever its kind, beside the repaired one.
        Reopen();
        int kept = 0;
        // The exact second of the repair is not known, so each one from `before` to now is tried.
        // If `before` is 100 and the clock now shows 101, the keys ending in 100 and 101 are
        // looked up, and just one may exist.
        for (int64_t stamp = before; stamp <= UnixSeconds(); ++stamp) {
            const auto* aside = PlayerPrefs::Find(std::string(c.key) + ".repaired-" +
                                                  std::to_string(stamp));
            if (!aside) continue;
            ++kept;
            EXPECT_EQ(*aside, c.stored);
        }
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(ProgressDatabasesTest, ShellIndexTable) {
    struct Case {
        int value;
        int index;
    };
    // Values 1 and 3 swap places, while 0 and 2 keep theirs. Anything outside 0 to 3 falls back to
    // index 0.
    for (const Case c : {Case{0, 0}, {3, 1}, {2, 2}, {1, 3}, {4, 0}, {-1, 0}, {100, 0}}) {
        EXPECT_EQ(BulletDatabase::GetIndexByBulletType(static_cast<BulletType>(c.value)), c.index)
            << "value " << c.value;
    }
}

TEST_F(ProgressDatabasesTest, ShellCountsUseOneEntryPerKind) {
    BulletDatabase::SetBulletCount(BulletType::BIG, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("BulletType3", -1), 4);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::BIG), 4);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::FAST), 0);

    // Out-of-range kinds share CLASSIC's entry.
    BulletDatabase::SetBulletCount(static_cast<BulletType>(9), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("BulletType0", -1), 2);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::CLASSIC), 2);
}

TEST_F(ProgressDatabasesTest, TutorialFlagsCountOnlyTheValueOne) {
    TutorialDatabase::OnTapToSwitch();
    EXPECT_EQ(PlayerPrefs::GetInt("tap-to-switch-key"), 1);
    EXPECT_TRUE(TutorialDatabase::HasTapToSwitch());
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());

    // Written past the database: 2 is not zero, yet must read as unset until OnPurchasedMissile
    // replaces it.
    PlayerPrefs::SetInt("purchased-missile-key", 2);
    EXPECT_FALSE(TutorialDatabase::HasPurchasedMissile());
    TutorialDatabase::OnPurchasedMissile();
    EXPECT_TRUE(TutorialDatabase::HasPurchasedMissile());
}

TEST_F(ProgressDatabasesTest, ProgressSurvivesReopeningTheStore) {
    LevelDatabase::SetCurrentLevel(12);
    MoneyDatabase::SetMoney(340);
    BulletDatabase::SetBulletCount(BulletType::SALVE, 3);
    // No save is requested before closing, so the setters or Close itself must have stored the
    // values.
    PlayerPrefs::Close();
    PlayerPrefs::Open(Temp().Path());
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 12);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 340);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::SALVE), 3);
}

}  // namespace
