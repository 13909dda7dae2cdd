// The preference file: table prefs(key, kind, int_value, float_value,
// text_value) in "prefs.sqlite", WAL journal with synchronous=FULL, so a
// committed transaction is on disk when Commit returns and a killed process
// never leaves half of one. A damaged file, or a database that is not ours,
// is moved aside (kept, with a log line) and a fresh one started. A file that
// cannot be written is still read, so the game starts with the saved progress.
//
// Test switch: RIDGEFIRE_PREFS_EXIT_AT=N makes the process exit (status 86)
// inside the next transaction of more than one write, after N of its writes
// (0 = right after it began, before any), before it commits.

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/log.h"
#include "platform/prefs/prefs_backend.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kColumns[] = {"key", "kind", "int_value", "float_value", "text_value"};
constexpr int kFaultExitStatus = 86;

bool IsDamage(int status) {
    return status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
}
bool IsBusy(int status) {
    return status == SQLITE_BUSY || status == SQLITE_LOCKED;
}

/// The test switch: exits when a transaction of `total` writes has done `written`.
void ExitIfFaultPoint(size_t written, size_t total) {
    if (total < 2) return;
    const char* at = std::getenv("RIDGEFIRE_PREFS_EXIT_AT");
    if (at && *at && std::strtoul(at, nullptr, 10) == written) ::_exit(kFaultExitStatus);
}

/// A path as an SQLite URI file name: the characters URIs give a meaning escaped.
std::string UriPath(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

/// What an opening attempt found.
struct Opening {
    enum class Kind { Opened, Damaged, Foreign, Busy, Failed } kind = Kind::Opened;
    PrefsResult result;  // reason and detail when not Opened
};

class SqlitePrefsBackend final : public PrefsBackend {
public:
    explicit SqlitePrefsBackend(std::filesystem::path dataDir)
        : _dir(std::move(dataDir)), _path(_dir / kFileName) {}
    ~SqlitePrefsBackend() override { Release(); }

    std::string Describe() const override { return _path.string(); }
    std::string KeptAsideByLoad() const override { return _keptAsideByLoad; }

    PrefsResult Load(PrefsEntries& entries, int busyWaitMs) override {
        _lastAside.clear();
        PrefsResult result = LoadFile(entries, busyWaitMs);
        _keptAsideByLoad = _lastAside;
        _movedAside = false;  // what was loaded is what the file now holds
        if (_db) sqlite3_busy_timeout(_db, 0);  // from now on the game's frames write
        return result;
    }

    PrefsResult Commit(std::span<const PrefsChange> changes) override {
        if (!_db) {
            if (PrefsResult misplaced = CheckPlace(); !misplaced.Ok()) return misplaced;
            const Opening opening = OpenWithRepair(0);
            if (opening.kind != Opening::Kind::Opened) {
                Release();
                return opening.result;
            }
        }
        int status = sqlite3_exec(_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        if (status != SQLITE_OK) return Abandon(status, "cannot begin writing");
        ExitIfFaultPoint(0, changes.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            status = Write(changes[i]);
            if (status != SQLITE_DONE) return Abandon(status, "cannot write");
            ExitIfFaultPoint(i + 1, changes.size());
        }
        status = sqlite3_exec(_db, "COMMIT;", nullptr, nullptr, nullptr);
        if (status != SQLITE_OK) return Abandon(status, "cannot commit");
        if (_movedAside) {
            // The file moved aside since the load held entries this one lacks.
            _movedAside = false;
            return {PrefsResult::Status::StartedFresh, {}, {}};
        }
        return {};
    }

    void Release() override {
        for (sqlite3_stmt* statement : {_upsert, _erase, _eraseAll}) {
            if (statement) sqlite3_finalize(statement);
        }
        _upsert = _erase = _eraseAll = nullptr;
        if (_db) sqlite3_close(_db);
        _db = nullptr;
    }

private:
    PrefsResult LoadFile(PrefsEntries& entries, int busyWaitMs) {
        entries.clear();
        Release();
        if (PrefsResult misplaced = CheckPlace(); !misplaced.Ok()) return misplaced;
        Opening opening = OpenWithRepair(busyWaitMs);
        if (opening.kind == Opening::Kind::Opened) {
            const int status = ReadAll(_db, entries);
            if (status == SQLITE_OK) return {};
            entries.clear();
            if (IsDamage(status)) {
                Release();
                MoveAside("was damaged");
                opening = Open(busyWaitMs);
                if (opening.kind == Opening::Kind::Opened) return {};
            } else {
                opening = Failure(status, "cannot read");
            }
        }
        // Not writable now (read-only, full, held by another program): read what
        // is there, so the game plays on with the saved progress meanwhile.
        Release();
        PrefsResult result = opening.result;
        if (ReadOnlyCopy(entries)) {
            result.status = PrefsResult::Status::ReadOnly;
        } else if (opening.kind == Opening::Kind::Busy) {
            result.status = PrefsResult::Status::Busy;
        }
        return result;
    }

    /// The place of the file must hold a file (or nothing): SQLite would block
    /// forever reading a FIFO and cannot use a folder.
    PrefsResult CheckPlace() const {
        std::error_code error;
        const auto link = std::filesystem::symlink_status(_path, error);
        if (!std::filesystem::exists(link)) return {};
        const auto target = std::filesystem::status(_path, error);
        std::string reason;
        if (!std::filesystem::exists(target)) {
            reason = std::string(kFileName) + " points to a file that does not exist";
        } else if (std::filesystem::is_directory(target)) {
            reason = std::string(kFileName) + " is a folder, not a file";
        } else if (!std::filesystem::is_regular_file(target)) {
            reason = std::string(kFileName) + " is not a regular file";
        } else {
            return {};
        }
        return {PrefsResult::Status::Failed, reason, _path.string() + ": " + reason};
    }

    /// Opens for writing; a damaged or foreign file is moved aside and a fresh
    /// one opened in its place.
    Opening OpenWithRepair(int busyWaitMs) {
        std::error_code error;
        std::filesystem::create_directories(_dir, error);
        if (error) {
            return {Opening::Kind::Failed,
                    {PrefsResult::Status::Failed, "the save folder cannot be created",
                     _dir.string() + ": " + error.message()}};
        }
        Opening opening = Open(busyWaitMs);
        if (opening.kind == Opening::Kind::Damaged || opening.kind == Opening::Kind::Foreign) {
            Release();
            MoveAside(opening.result.detail);
            opening = Open(busyWaitMs);
        }
        return opening;
    }

    Opening Open(int busyWaitMs) {
        Release();
        int status = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr);
        if (status != SQLITE_OK) return Failure(status, "cannot open");
        sqlite3_busy_timeout(_db, busyWaitMs);
        if (sqlite3_db_readonly(_db, "main") == 1) return Failure(SQLITE_READONLY, "cannot open");
        status = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr,
                              nullptr, nullptr);
        if (status != SQLITE_OK) return Failure(status, "cannot open");
        std::string foreign;
        status = CheckSchema(_db, foreign);
        if (status != SQLITE_OK) return Failure(status, "cannot read");
        if (!foreign.empty()) {
            return {Opening::Kind::Foreign,
                    {PrefsResult::Status::Failed, "", "is not a preference file of this game (" +
                                                          foreign + ")"}};
        }
        status = sqlite3_exec(_db,
                              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                              "kind INTEGER NOT NULL, int_value INTEGER, float_value REAL, "
                              "text_value TEXT);",
                              nullptr, nullptr, nullptr);
        if (status == SQLITE_OK) status = QuickCheck(_db);
        if (status == SQLITE_OK) status = Prepare();
        if (status != SQLITE_OK) return Failure(status, "cannot open");
        return {};
    }

    /// An opening that failed with `status`, closed, with the player's reason.
    Opening Failure(int status, const char* what) {
        const int systemErrno = _db ? sqlite3_system_errno(_db) : 0;
        std::string detail = _path.string() + ": " + what + ": " +
                             (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(status));
        if (systemErrno != 0) detail += " (" + std::string(std::strerror(systemErrno)) + ")";
        Release();
        Opening opening;
        opening.result = {PrefsResult::Status::Failed, Reason(status, systemErrno), detail};
        if (IsDamage(status)) {
            opening.kind = Opening::Kind::Damaged;
            opening.result.detail = "was damaged";
        } else if (IsBusy(status)) {
            opening.kind = Opening::Kind::Busy;
            opening.result.status = PrefsResult::Status::Busy;
        } else {
            opening.kind = Opening::Kind::Failed;
        }
        return opening;
    }

    static std::string Reason(int status, int systemErrno) {
        if (systemErrno == ENOSPC || (status & 0xff) == SQLITE_FULL) return "the disk is full";
        if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM ||
            (status & 0xff) == SQLITE_READONLY) {
            return "the save folder is read-only";
        }
        if (IsBusy(status & 0xff)) return "another program is using the save file";
        if ((status & 0xff) == SQLITE_IOERR) return "the disk reported an error";
        if ((status & 0xff) == SQLITE_CANTOPEN) return "the save file cannot be opened";
        return sqlite3_errstr(status);
    }

    /// A failed transaction is rolled back. A busy file stays open for the next
    /// try; any other failure lets go of it, so the next try opens it anew.
    PrefsResult Abandon(int status, const char* what) {
        const int code = status & 0xff;
        if (IsBusy(code)) {
            const std::string detail = _path.string() + ": " + what + ": " + sqlite3_errmsg(_db);
            sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return {PrefsResult::Status::Busy, Reason(code, 0), detail};
        }
        Opening failed = Failure(status, what);  // closing rolls the transaction back
        if (IsDamage(code)) {
            MoveAside("was damaged");
            failed.result.reason = "the save file was damaged";
            failed.result.detail = _path.string() + " was damaged while writing";
        }
        return failed.result;
    }

    /// "" when the database is empty or ours; otherwise what makes it foreign.
    static int CheckSchema(sqlite3* db, std::string& foreign) {
        foreign.clear();
        sqlite3_stmt* tables = nullptr;
        int status = sqlite3_prepare_v2(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';",
            -1, &tables, nullptr);
        if (status != SQLITE_OK) return status;
        bool hasPrefs = false;
        std::string other;
        while ((status = sqlite3_step(tables)) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            if (name == "prefs") {
                hasPrefs = true;
            } else if (other.empty()) {
                other = name;
            }
        }
        sqlite3_finalize(tables);
        if (status != SQLITE_DONE) return status;
        if (!hasPrefs) {
            if (!other.empty()) foreign = "a table \"" + other.substr(0, 40) + "\" and no prefs";
            return SQLITE_OK;
        }
        sqlite3_stmt* columns = nullptr;
        status = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &columns, nullptr);
        if (status != SQLITE_OK) return status;
        size_t index = 0;
        while ((status = sqlite3_step(columns)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
            if (index >= std::size(kColumns) || !name || std::strcmp(name, kColumns[index]) != 0) {
                foreign = "its prefs table has other columns";
            }
            ++index;
        }
        sqlite3_finalize(columns);
        if (index != std::size(kColumns)) foreign = "its prefs table has other columns";
        return status == SQLITE_DONE ? SQLITE_OK : status;
    }

    /// SQLITE_OK for a sound file, SQLITE_CORRUPT when the check finds damage.
    static int QuickCheck(sqlite3* db) {
        sqlite3_stmt* check = nullptr;
        int status = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
        if (status != SQLITE_OK) return status;
        status = sqlite3_step(check);
        if (status == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            status = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
        sqlite3_finalize(check);
        return status;
    }

    int Prepare() {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"INSERT INTO prefs(key, kind, int_value, float_value, text_value) VALUES(?1, ?2, ?3, "
             "?4, ?5) ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = "
             "excluded.int_value, float_value = excluded.float_value, text_value = "
             "excluded.text_value;",
             &_upsert},
            {"DELETE FROM prefs WHERE key = ?1;", &_erase},
            {"DELETE FROM prefs;", &_eraseAll},
        };
        for (const auto& [sql, statement] : statements) {
            const int status = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr);
            if (status != SQLITE_OK) return status;
        }
        return SQLITE_OK;
    }

    /// Every row; rows of a kind this game does not write are left in the file
    /// and not read.
    int ReadAll(sqlite3* db, PrefsEntries& entries) const {
        sqlite3_stmt* select = nullptr;
        int status = sqlite3_prepare_v2(
            db, "SELECT key, kind, int_value, float_value, text_value FROM prefs;", -1, &select,
            nullptr);
        if (status != SQLITE_OK) return status;
        while ((status = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const int kind = sqlite3_column_int(select, 1);
            if (!key) continue;
            if (kind < 0 || kind > int(PrefsEntry::Kind::Text)) {
                Log::Warning("preferences: " + _path.string() + ": the entry \"" +
                             std::string(key).substr(0, 60) + "\" has an unknown kind " +
                             std::to_string(kind) + "; left as it is and not read");
                continue;
            }
            PrefsEntry entry;
            entry.kind = PrefsEntry::Kind(kind);
            entry.intValue = sqlite3_column_int64(select, 2);
            entry.floatValue = sqlite3_column_double(select, 3);
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 4))) {
                entry.textValue.assign(text, size_t(sqlite3_column_bytes(select, 4)));
            }
            entries.insert_or_assign(key, std::move(entry));
        }
        sqlite3_finalize(select);
        return status == SQLITE_DONE ? SQLITE_OK : status;
    }

    /// Reads the file without writing anything: read-only, and then ignoring
    /// locks and the journal (a held or unwritable file). False when even that fails.
    bool ReadOnlyCopy(PrefsEntries& entries) const {
        std::error_code error;
        if (!std::filesystem::is_regular_file(_path, error)) return false;
        for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
            sqlite3* db = nullptr;
            const std::string uri = UriPath(_path) + mode;
            int status = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                         nullptr);
            std::string foreign;
            if (status == SQLITE_OK) status = CheckSchema(db, foreign);
            if (status == SQLITE_OK && foreign.empty()) status = ReadAll(db, entries);
            sqlite3_close(db);
            if (status == SQLITE_OK && foreign.empty()) return true;
            entries.clear();
        }
        return false;
    }

    int Write(const PrefsChange& change) {
        sqlite3_stmt* statement = nullptr;
        switch (change.op) {
            case PrefsChange::Op::Set:
                statement = _upsert;
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
                sqlite3_bind_text(statement, 1, change.key.data(), int(change.key.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_bind_int(statement, 2, int(change.entry.kind));
                switch (change.entry.kind) {
                    case PrefsEntry::Kind::Int:
                        sqlite3_bind_int64(statement, 3, change.entry.intValue);
                        break;
                    case PrefsEntry::Kind::Float:
                        sqlite3_bind_double(statement, 4, change.entry.floatValue);
                        break;
                    case PrefsEntry::Kind::Text:
                        sqlite3_bind_text(statement, 5, change.entry.textValue.data(),
                                          int(change.entry.textValue.size()), SQLITE_TRANSIENT);
                        break;
                }
                break;
            case PrefsChange::Op::Erase:
                statement = _erase;
                sqlite3_reset(statement);
                sqlite3_bind_text(statement, 1, change.key.data(), int(change.key.size()),
                                  SQLITE_TRANSIENT);
                break;
            case PrefsChange::Op::EraseAll:
                statement = _eraseAll;
                sqlite3_reset(statement);
                break;
        }
        const int status = sqlite3_step(statement);
        sqlite3_reset(statement);
        return status;
    }

    /// A damaged or foreign file is kept under another name; its journal goes with it.
    void MoveAside(const std::string& why) {
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // A second damage within the same second must not replace the first copy.
        std::filesystem::path aside = _path.string() + ".damaged-" + std::to_string(stamp);
        std::error_code ignored;
        for (int n = 2; std::filesystem::exists(aside, ignored); ++n) {
            aside = _path.string() + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
        }
        std::error_code error;
        std::filesystem::rename(_path, aside, error);
        if (error) {
            Log::Error("preferences: " + _path.string() + " " + why +
                       " and cannot be moved aside: " + error.message());
            return;
        }
        _movedAside = true;
        _lastAside = aside.filename().string();
        // The write-ahead log goes with the copy (it may hold the last writes);
        // the shared-memory index is rebuilt from it when needed.
        std::filesystem::rename(_path.string() + "-wal", aside.string() + "-wal", ignored);
        std::filesystem::remove(_path.string() + "-shm", ignored);
        Log::Warning("preferences: " + _path.string() + " " + why + "; kept as " + aside.string() +
                     " and started a fresh store");
    }

    std::filesystem::path _dir;
    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _erase = nullptr;
    sqlite3_stmt* _eraseAll = nullptr;
    bool _movedAside = false;  // since the last load: the file is no longer what was loaded
    std::string _lastAside;        // the name the last file moved aside is kept under
    std::string _keptAsideByLoad;  // the same, when the last load moved it
};

}  // namespace

std::unique_ptr<PrefsBackend> CreateSqlitePrefsBackend(const std::filesystem::path& dataDir) {
    return std::make_unique<SqlitePrefsBackend>(dataDir);
}

}  // namespace engine
