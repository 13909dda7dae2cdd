#pragma once
// Where the preference store keeps its entries. The store (player_prefs.h)
// holds every entry in memory and hands a backend whole transactions; a
// backend reads everything at once and writes a transaction all or nothing,
// durable when Commit returns Status::Ok. Backends: the SQLite file of the
// data folder, and memory (no data folder: tests, tools).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PrefsEntry {
    enum class Kind : int { Int = 0, Float = 1, Text = 2 };
    Kind kind = Kind::Int;
    int64_t intValue = 0;  // the file keeps 64 bits; readers check the range they need
    double floatValue = 0.0;
    std::string textValue;

    bool operator==(const PrefsEntry&) const = default;
};

using PrefsEntries = std::map<std::string, PrefsEntry, std::less<>>;

/// One write of a transaction.
struct PrefsChange {
    enum class Op { Set, Erase, EraseAll };
    Op op = Op::Set;
    std::string key;   // Set and Erase
    PrefsEntry entry;  // Set
};

/// Applies changes to an image of the entries, in order.
void ApplyPrefsChanges(PrefsEntries& entries, std::span<const PrefsChange> changes);

struct PrefsResult {
    enum class Status {
        Ok,
        /// Another program holds the file: try again on a later frame.
        Busy,
        /// Loaded, but the file cannot be written (read-only, full): `reason` says why.
        ReadOnly,
        /// Damaged on write: the file was moved aside and a fresh one started, so
        /// the store writes all its entries anew.
        StartedFresh,
        Failed,
    };
    Status status = Status::Ok;
    /// For the player, short: "the disk is full".
    std::string reason;
    /// For the log: the file and the library's own words.
    std::string detail;

    bool Ok() const { return status == Status::Ok; }
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    /// Reads every entry into `entries`. Ok or ReadOnly fill it; Failed and
    /// Busy leave it empty. `busyWaitMs` bounds the wait for another holder of
    /// the file (start-up may wait a little; a frame does not).
    virtual PrefsResult Load(PrefsEntries& entries, int busyWaitMs) = 0;
    /// The name (not the path) a damaged or foreign file was kept under when
    /// the last Load moved one aside, "prefs.sqlite.damaged-1767400000"; else empty.
    virtual std::string KeptAsideByLoad() const { return {}; }
    /// Writes the changes as one transaction, never waiting for another holder.
    virtual PrefsResult Commit(std::span<const PrefsChange> changes) = 0;
    /// Lets go of the file (the store is closing).
    virtual void Release() {}
    /// The file, for log lines; "memory" for the memory backend.
    virtual std::string Describe() const = 0;
};

/// The SQLite database "prefs.sqlite" in `dataDir` (WAL, synchronous=FULL).
std::unique_ptr<PrefsBackend> CreateSqlitePrefsBackend(const std::filesystem::path& dataDir);
/// Entries kept in memory only, for runs without a data folder.
std::unique_ptr<PrefsBackend> CreateMemoryPrefsBackend();

}  // namespace engine
