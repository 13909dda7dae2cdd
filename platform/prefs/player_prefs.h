#pragma once
// The preference store: integer, float and text entries by key, kept in the
// SQLite database prefs.sqlite of the data folder.
//
// Writes are transactions: the writes of one player action (a purchase, a
// win) are committed together, all or nothing, and durable when Commit
// reports them saved. A single Set is a transaction of its own. The store
// keeps every entry in memory, so reads never touch the disk and always see
// the writes made, saved or not.
//
// The store never fails quietly and never stalls a frame. A database that
// another program holds, a full disk or a read-only folder leave the game
// playing: the transactions wait in memory, in order, and the engine retries
// them on later frames (Pump); SaveProblem() says why, the log names the file,
// and the game shows the player "Progress can't be saved: <reason>" once. A
// damaged database, or one that is not ours, is moved aside (kept, with a log
// line) and a fresh one started; when that happens as the saved progress is
// read, the player is told once, with the name it was kept under.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_backend.h"

namespace engine {

/// The writes of one player action, committed together.
class PrefsTransaction {
public:
    PrefsTransaction& SetInt(std::string_view key, int value);
    PrefsTransaction& SetFloat(std::string_view key, float value);
    PrefsTransaction& SetString(std::string_view key, std::string_view value);
    /// An entry as it is (kept aside as found, whatever its kind).
    PrefsTransaction& Set(std::string_view key, const PrefsEntry& entry);
    PrefsTransaction& DeleteKey(std::string_view key);
    PrefsTransaction& DeleteAll();

    /// Commits every write of the transaction at once and empties it. True when
    /// they are durable on return; false when they wait for a later frame
    /// (reads see them meanwhile).
    bool Commit();
    bool Empty() const { return _changes.empty(); }

private:
    std::vector<PrefsChange> _changes;
};

class PlayerPrefs {
public:
    /// Opens (or creates) the store in `dataDir`; an empty path keeps it in
    /// memory. Called by the host at start-up; tests point it at a temporary
    /// folder. Until then the store is in memory.
    static void Open(const std::filesystem::path& dataDir);
    /// Opens the store on another backend (the web build's, a test's).
    static void Open(std::unique_ptr<PrefsBackend> backend);
    /// Saves what still waits (waiting briefly for a busy file), then lets go.
    static void Close();

    static void SetInt(std::string_view key, int value);
    /// The stored integer, saturated to the int range; `defaultValue` when absent
    /// or of another kind.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    /// The entry as stored, for readers that check its kind and range; valid
    /// until the next write.
    static const PrefsEntry* Find(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // [Saving]
    /// Why saving fails now, for the player ("the disk is full"); empty while it works.
    static const std::string& SaveProblem();
    /// What the player should be told about saving, once each: first "Saved
    /// progress couldn't be read and was kept aside as <file name>" when the
    /// load moved the file aside; then "Progress can't be saved: <reason>" the
    /// first time a problem is asked for since saving last worked; then
    /// nothing until the next problem.
    static std::optional<std::string> TakeSaveNotice();
    /// Transactions that wait to be saved.
    static size_t PendingTransactions();
    /// Retries waiting transactions when their time has come. The engine calls
    /// it once a frame; it returns at once when there is nothing to do.
    static void Pump();
    /// Retries now, whatever the time (tests).
    static void RetryNow();
    /// The clock the store's waits are measured on, in seconds: how long a
    /// held file is no news for the player, how often other failures are
    /// retried. The running engine sets its game time (so a headless run
    /// tells the player on the same frame every time); empty: real time.
    static void SetClock(std::function<double()> seconds);
    /// Called on the game thread after each transaction is durable (the web
    /// build copies the file to the browser's storage there). Empty: none.
    static void SetCommitObserver(std::function<void()> observer);
};

}  // namespace engine
