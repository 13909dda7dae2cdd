/*
 * Keeps typed preferences in one SQLite table, reached through a single Store shared by the static
 * PlayerPrefs functions. A setter binds its value to the column of its kind, and a getter reads
 * the row back and falls back to the default unless the key exists with that same kind. The first
 * call after start or Close opens an in-memory store if Open has not been called. Status codes
 * that mean damage lead to Recover, which moves the file aside and opens again; other errors are
 * logged and the file stays in place.
 */
#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <utility>

#include "platform/log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing them would make existing entries read
// as another type.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

constexpr const char* kFileName = "prefs.sqlite";
// SQLite waits up to this long for a lock before it reports busy. Write makes two attempts, so it
// can block for about twice as long.
constexpr int kBusyTimeoutMs = 2000;

/// The open database and its prepared statements.
class Store {
public:
    ~Store() { Close(); }

    // Tries the file, then once more after moving a damaged one aside, and last falls back to
    // memory. An empty dataDir means memory from the start. Any store already open is closed
    // first, so this can also switch folders.
    void Open(const std::filesystem::path& dataDir) {
        Close();
        _path = dataDir.empty() ? std::filesystem::path() : dataDir / kFileName;
        if (!_path.empty()) {
            std::error_code ignored;
            // A failure here needs no handling of its own: without the folder TryOpen fails and
            // the store falls back to memory.
            std::filesystem::create_directories(dataDir, ignored);
        }
        Opening result = TryOpen();
        if (result == Opening::Damaged) {
            MoveAside();
            result = TryOpen();
        }
        if (result != Opening::Opened) {
            // Not damaged (locked, unreadable folder): leave the file as it is.
            Log::Error("preferences: cannot open " + _path.string() +
                       "; keeping them in memory for this run");
            // An empty path makes TryOpen use memory and keeps MoveAside from touching the file
            // later.
            _path.clear();
            TryOpen();
        }
    }

    void Close() {
        // Statements go before the connection, because sqlite3_close refuses to close while any
        // are unfinalized. The null pointers make a second Close harmless and let EnsureOpen see
        // that nothing is open.
        for (sqlite3_stmt* statement : {_select, _upsert, _delete, _deleteAll}) {
            if (statement) sqlite3_finalize(statement);
        }
        _select = _upsert = _delete = _deleteAll = nullptr;
        if (_db) sqlite3_close(_db);
        _db = nullptr;
    }

    struct Entry {
        bool found = false;
        Kind kind = Kind::Int;
        int intValue = 0;
        double floatValue = 0.0;
        std::string textValue;
    };

    // Returns a copy of the row, or an entry with found false when the key is absent or the read
    // fails, so that callers use their default. A read that hits damage is not repeated after
    // Recover.
    Entry Read(std::string_view key) {
        EnsureOpen();
        Entry entry;
        sqlite3_reset(_select);
        sqlite3_bind_text(_select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        const int status = sqlite3_step(_select);
        if (status == SQLITE_ROW) {
            entry.found = true;
            // A number outside Kind matches none of the getters, which then return their defaults.
            entry.kind = Kind(sqlite3_column_int(_select, 0));
            entry.intValue = sqlite3_column_int(_select, 1);
            entry.floatValue = sqlite3_column_double(_select, 2);
            // The text belongs to the statement and is gone after the reset, so it is copied here.
            // Taking the byte count keeps embedded zero bytes; a NULL column leaves the string
            // empty.
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 3))) {
                entry.textValue.assign(text, size_t(sqlite3_column_bytes(_select, 3)));
            }
        }
        // Reset at once so no read transaction stays open between calls.
        sqlite3_reset(_select);
        if (status != SQLITE_ROW && status != SQLITE_DONE) Recover(status);
        return entry;
    }

    bool Exists(std::string_view key) { return Read(key).found; }

    // Inserts or replaces the row of the key. `bind` fills one of parameters 3 (int), 4 (float) or
    // 5 (text) to match `kind`, and runs again on each attempt because Recover may have prepared a
    // new statement.
    template <class Bind>
    void Write(std::string_view key, Kind kind, Bind bind) {
        EnsureOpen();
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_reset(_upsert);
            // A reset keeps old bindings. Without this, a float written after an int would also
            // store that int; cleared, the columns of other kinds become NULL.
            sqlite3_clear_bindings(_upsert);
            sqlite3_bind_text(_upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(_upsert, 2, int(kind));
            bind(_upsert);
            const int status = sqlite3_step(_upsert);
            sqlite3_reset(_upsert);
            if (status == SQLITE_DONE) return;
            // After damage the second attempt writes to the store that Recover reopened, so the
            // value is not lost with the old file.
            Recover(status);
        }
    }

    void Delete(std::string_view key) {
        EnsureOpen();
        sqlite3_reset(_delete);
        sqlite3_bind_text(_delete, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        const int status = sqlite3_step(_delete);
        sqlite3_reset(_delete);
        // No second attempt: a fresh store started by Recover does not hold the key anyway.
        if (status != SQLITE_DONE) Recover(status);
    }

    void DeleteAll() {
        EnsureOpen();
        const int status = sqlite3_step(_deleteAll);
        sqlite3_reset(_deleteAll);
        if (status != SQLITE_DONE) Recover(status);
    }

private:
    void EnsureOpen() {
        if (!_db) Open({});
    }

    enum class Opening { Opened, Damaged, Failed };

    // Compares primary result codes, which SQLite returns unless extended codes are switched on
    // for the connection.
    static bool IsDamage(int status) { return status == SQLITE_CORRUPT || status == SQLITE_NOTADB; }

    // Opens _path, or memory when it is empty, and leaves either a fully prepared store or a
    // closed one. The caller picks the next step from the result: only Damaged justifies moving
    // the file.
    Opening TryOpen() {
        const std::string name = _path.empty() ? ":memory:" : _path.string();
        if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails, and it must still be
            // closed.
            Close();
            return Opening::Failed;
        }
        // Another process (a tool listing the reminders) may hold the store for
        // a moment; wait for it rather than fail.
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        // WAL with full sync: a write is on disk when the call returns, and a
        // killed process never leaves a half-written store.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, int_value INTEGER, float_value REAL, text_value TEXT);";
        int status = sqlite3_exec(_db, setup, nullptr, nullptr, nullptr);
        // The order matters: the table has to exist before Prepare, which compiles its statements
        // against it. The first failing step decides the status.
        if (status == SQLITE_OK) status = QuickCheck();
        if (status == SQLITE_OK) status = Prepare();
        if (status != SQLITE_OK) {
            Close();
            return IsDamage(status) ? Opening::Damaged : Opening::Failed;
        }
        return Opening::Opened;
    }

    /// SQLITE_OK for a sound file, SQLITE_CORRUPT when the check finds damage.
    int QuickCheck() {
        sqlite3_stmt* check = nullptr;
        int status = sqlite3_prepare_v2(_db, "PRAGMA quick_check;", -1, &check, nullptr);
        if (status != SQLITE_OK) return status;
        status = sqlite3_step(check);
        // A sound database yields the single row "ok"; other text describes a problem. If the step
        // itself fails, its own code is passed on.
        if (status == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            status = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
        sqlite3_finalize(check);
        return status;
    }

    // Writes the statements straight into the members, so that when a later one fails, the Close
    // in TryOpen still frees those already made.
    int Prepare() {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"SELECT kind, int_value, float_value, text_value FROM prefs WHERE key = ?1;",
             &_select},
            {"INSERT INTO prefs(key, kind, int_value, float_value, text_value) VALUES(?1, ?2, ?3, "
             "?4, ?5) ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = "
             "excluded.int_value, float_value = excluded.float_value, text_value = "
             "excluded.text_value;",
             &_upsert},
            {"DELETE FROM prefs WHERE key = ?1;", &_delete},
            {"DELETE FROM prefs;", &_deleteAll},
        };
        for (const auto& [sql, statement] : statements) {
            const int status = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr);
            if (status != SQLITE_OK) return status;
        }
        return SQLITE_OK;
    }

    /// A damaged file is kept under another name and a fresh store started.
    void Recover(int status) {
        if (!IsDamage(status)) {
            Log::Error(std::string("preferences: ") + sqlite3_errstr(status));
            return;
        }
        // Taken before Open, which overwrites _path. For a store in memory it is empty, so a new
        // one in memory follows.
        const std::filesystem::path dataDir = _path.parent_path();
        // The connection must be closed before its file is renamed.
        Close();
        MoveAside();
        Open(dataDir);
    }

    void MoveAside() {
        if (_path.empty()) return;
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // A second damage within the same second must not replace the first copy.
        std::filesystem::path aside = _path.string() + ".damaged-" + std::to_string(stamp);
        std::error_code ignored;
        // The numbering starts at 2: a second copy in the same second ends in "-2", a third in
        // "-3".
        for (int n = 2; std::filesystem::exists(aside, ignored); ++n) {
            aside = _path.string() + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
        }
        std::error_code error;
        std::filesystem::rename(_path, aside, error);
        if (error) {
            Log::Error("preferences: " + _path.string() +
                       " is damaged and cannot be moved aside: " + error.message());
            // The damaged file stays where it is; if opening it again still reports damage, Open
            // falls back to memory.
            return;
        }
        // The write-ahead log goes with the copy (it may hold the last writes);
        // the shared-memory index is rebuilt from it when needed.
        std::filesystem::rename(_path.string() + "-wal", aside.string() + "-wal", ignored);
        std::filesystem::remove(_path.string() + "-shm", ignored);
        Log::Warning("preferences: " + _path.string() + " was damaged; kept as " + aside.string() +
                     " and started a fresh store");
    }

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

// Made on first use; its destructor closes the database at program exit.
Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    TheStore().Open(dataDir);
}
void PlayerPrefs::Close() {
    TheStore().Close();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    TheStore().Write(key, Kind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto entry = TheStore().Read(key);
    // No conversion between kinds: a key written with SetFloat gives the default here, though
    // HasKey reports it.
    return entry.found && entry.kind == Kind::Int ? entry.intValue : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    TheStore().Write(key, Kind::Float,
                     [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 4, double(value)); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto entry = TheStore().Read(key);
    // Every float fits a double exactly, so the value comes back unchanged.
    return entry.found && entry.kind == Kind::Float ? float(entry.floatValue) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    TheStore().Write(key, Kind::Text, [value](sqlite3_stmt* s) {
        // The length is passed because a string_view need not end in a zero byte. A view with a
        // null pointer is stored as NULL and still reads back as an empty string, not as the
        // default, since the kind is Text.
        sqlite3_bind_text(s, 5, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // Not const, so that the text can be moved out instead of copied.
    auto entry = TheStore().Read(key);
    return entry.found && entry.kind == Kind::Text ? std::move(entry.textValue)
                                                   : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return TheStore().Exists(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    TheStore().Delete(key);
}
void PlayerPrefs::DeleteAll() {
    TheStore().DeleteAll();
}

}  // namespace engine
