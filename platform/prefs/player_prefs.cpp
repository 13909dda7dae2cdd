#include "platform/prefs/player_prefs.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Start-up may wait this long for another program holding the file; frames never wait.
constexpr int kStartUpBusyWaitMs = 1000;
// A file another program holds is retried every frame; it becomes a problem
// for the player only when it stays held this long (seconds of the store's clock).
constexpr double kBusyGrace = 2.0;
// Other failures (full disk, read-only folder) are retried this often.
constexpr double kRetryInterval = 1.0;
// Close() tries this long (real time) to save what still waits.
constexpr auto kCloseWait = std::chrono::milliseconds(1000);

double RealSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

constexpr const char* kNoticePrefix = "Progress can't be saved: ";
constexpr const char* kKeptAsidePrefix = "Saved progress couldn't be read and was kept aside as ";

PrefsChange SetChange(std::string_view key, PrefsEntry entry) {
    return {PrefsChange::Op::Set, std::string(key), std::move(entry)};
}

/// The transactions that wait to be saved, folded into their net effect as
/// they come: however long saving fails, they take no more room than the
/// keys they touch (a long session on a full disk does not pile up every win).
/// They are saved all at once, so only the net effect ever reaches the file.
class WaitingChanges {
public:
    void Add(const std::vector<PrefsChange>& transaction) {
        for (const PrefsChange& change : transaction) {
            switch (change.op) {
                case PrefsChange::Op::Set:
                    _keys.insert_or_assign(change.key, change.entry);
                    break;
                case PrefsChange::Op::Erase:
                    _keys.insert_or_assign(change.key, std::nullopt);
                    break;
                case PrefsChange::Op::EraseAll:
                    _eraseAll = true;
                    _keys.clear();
                    break;
            }
        }
        ++_transactions;
    }
    /// The net changes, as one transaction.
    std::vector<PrefsChange> Changes() const {
        std::vector<PrefsChange> changes;
        if (_eraseAll) changes.push_back({PrefsChange::Op::EraseAll, {}, {}});
        for (const auto& [key, entry] : _keys) {
            changes.push_back(entry ? SetChange(key, *entry)
                                    : PrefsChange{PrefsChange::Op::Erase, key, {}});
        }
        return changes;
    }
    void Clear() { *this = {}; }
    bool Empty() const { return _transactions == 0; }
    /// Transactions folded in since the last save.
    size_t Transactions() const { return _transactions; }

private:
    bool _eraseAll = false;
    std::map<std::string, std::optional<PrefsEntry>, std::less<>> _keys;
    size_t _transactions = 0;
};

/// The entries in memory, the transactions waiting to be saved, and the backend.
class Store {
public:
    ~Store() { Close(); }

    void Open(std::unique_ptr<PrefsBackend> backend) {
        Close();
        _backend = std::move(backend);
        const PrefsResult result = _backend->Load(_entries, kStartUpBusyWaitMs);
        NoteKeptAside();
        _loaded = result.Ok() || result.status == PrefsResult::Status::ReadOnly;
        if (!result.Ok()) {
            if (!_loaded) _entries.clear();
            NoteProblem(result);
            _nextTry = Now() + kRetryInterval;
        }
    }

    void Close() {
        if (!_backend) return;
        const auto giveUp = Clock::now() + kCloseWait;
        while (!_waiting.Empty() && Clock::now() < giveUp) {
            TryWrite();
            if (!_waiting.Empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!_waiting.Empty()) {
            Log::Error("preferences: " + std::to_string(_waiting.Transactions()) +
                       " changes could not be saved to " + _backend->Describe() + ": " +
                       _lastFailure);
        }
        _backend->Release();
        _backend.reset();
        _entries.clear();
        _waiting.Clear();
        _loaded = false;
        _rewriteAll = false;
        _problem.clear();
        _lastFailure.clear();
        _noticeShown = false;
        _keptAsideNotice.reset();
        _busySince.reset();
    }

    const PrefsEntry* Find(std::string_view key) {
        EnsureOpen();
        const auto it = _entries.find(key);
        return it == _entries.end() ? nullptr : &it->second;
    }

    bool Commit(std::vector<PrefsChange> changes) {
        EnsureOpen();
        if (changes.empty()) return _waiting.Empty();
        ApplyPrefsChanges(_entries, changes);
        _waiting.Add(changes);
        // While a problem lasts, the next try waits for its time: a frame that
        // commits never pays for a failing disk twice.
        if (_problem.empty() || Now() >= _nextTry) TryWrite();
        return _waiting.Empty();
    }

    void Pump() {
        if (_backend && !_waiting.Empty() && Now() >= _nextTry) TryWrite();
    }

    void RetryNow() {
        if (_backend && !_waiting.Empty()) TryWrite();
    }

    const std::string& Problem() const { return _problem; }
    size_t Pending() const { return _waiting.Transactions(); }

    std::optional<std::string> TakeNotice() {
        if (_keptAsideNotice) return std::exchange(_keptAsideNotice, std::nullopt);
        if (_problem.empty() || _noticeShown) return std::nullopt;
        _noticeShown = true;
        return kNoticePrefix + _problem;
    }

    void SetObserver(std::function<void()> observer) { _observer = std::move(observer); }

    void SetClock(std::function<double()> seconds) {
        _clock = seconds ? std::move(seconds) : RealSeconds;
        // Times of the old clock mean nothing on the new one: retry at once,
        // and a hold that is going on counts from now.
        _nextTry = 0.0;
        if (_busySince) _busySince = Now();
    }

private:
    double Now() const { return _clock(); }

    void EnsureOpen() {
        if (!_backend) Open(CreateMemoryPrefsBackend());
    }

    /// Writes every waiting transaction, in order, as one: all are saved or none.
    void TryWrite() {
        if (!_loaded && !LoadLate()) return;
        std::vector<PrefsChange> changes;
        if (_rewriteAll) {
            changes.push_back({PrefsChange::Op::EraseAll, {}, {}});
            for (const auto& [key, entry] : _entries) changes.push_back(SetChange(key, entry));
        } else {
            changes = _waiting.Changes();
        }
        PrefsResult result = _backend->Commit(changes);
        if (result.status == PrefsResult::Status::StartedFresh) {
            // The file was replaced by a fresh one: it gets everything the store holds.
            _rewriteAll = true;
            return TryWrite();
        }
        if (!result.Ok()) {
            NoteProblem(result);
            return;
        }
        const size_t saved = _waiting.Transactions();
        _waiting.Clear();
        _rewriteAll = false;
        _busySince.reset();
        if (!_problem.empty()) {
            Log::Info("preferences: saving to " + _backend->Describe() + " works again (" +
                      std::to_string(saved) + " waiting changes saved)");
            _problem.clear();
            _noticeShown = false;
        }
        if (_observer) _observer();
    }

    /// A store that could not be read at start: the file's entries come first,
    /// the session's waiting transactions go on top of them.
    bool LoadLate() {
        PrefsEntries stored;
        const PrefsResult result = _backend->Load(stored, 0);
        NoteKeptAside();
        if (!result.Ok() && result.status != PrefsResult::Status::ReadOnly) {
            NoteProblem(result);
            return false;
        }
        ApplyPrefsChanges(stored, _waiting.Changes());
        _entries = std::move(stored);
        _loaded = true;
        Log::Info("preferences: " + _backend->Describe() + " could be read at last");
        return true;
    }

    /// A load that found the saved progress unreadable and kept it aside: the
    /// player, who now sees level 1 and no money, is told why and where it is.
    void NoteKeptAside() {
        const std::string kept = _backend->KeptAsideByLoad();
        if (!kept.empty()) _keptAsideNotice = kKeptAsidePrefix + kept;
    }

    void NoteProblem(const PrefsResult& result) {
        const double now = Now();
        _lastFailure = result.reason;
        if (result.status == PrefsResult::Status::Busy) {
            // Another program holding the file for a moment is no news for the player.
            _nextTry = now;
            if (!_busySince) _busySince = now;
            if (now - *_busySince < kBusyGrace) return;
        } else {
            _nextTry = now + kRetryInterval;
        }
        if (result.reason == _problem) return;
        Log::Error("preferences: cannot save to " + _backend->Describe() + ": " + result.detail +
                   "; " + std::to_string(_waiting.Transactions()) +
                   " changes wait in memory and are retried");
        _problem = result.reason.empty() ? "unknown error" : result.reason;
    }

    std::unique_ptr<PrefsBackend> _backend;
    PrefsEntries _entries;  // what the game reads: the file plus what waits
    WaitingChanges _waiting;  // transactions not yet durable
    bool _loaded = false;      // the file's entries are in memory
    bool _rewriteAll = false;  // the file was started fresh: write every entry
    std::string _problem;      // for the player; empty while saving works
    std::string _lastFailure;  // the last failure's reason, a short hold included
    bool _noticeShown = false;
    std::optional<std::string> _keptAsideNotice;  // until the player was told
    std::function<double()> _clock = RealSeconds;
    double _nextTry = 0.0;
    std::optional<double> _busySince;
    std::function<void()> _observer;
};

// Made on first use; its destructor closes the database at program exit.
Store& TheStore() {
    static Store store;
    return store;
}

PrefsEntry IntEntry(int value) {
    PrefsEntry entry;
    entry.kind = PrefsEntry::Kind::Int;
    entry.intValue = value;
    return entry;
}
PrefsEntry FloatEntry(float value) {
    PrefsEntry entry;
    entry.kind = PrefsEntry::Kind::Float;
    entry.floatValue = double(value);
    return entry;
}
PrefsEntry TextEntry(std::string_view value) {
    PrefsEntry entry;
    entry.kind = PrefsEntry::Kind::Text;
    entry.textValue = std::string(value);
    return entry;
}

const PrefsEntry* FindOfKind(std::string_view key, PrefsEntry::Kind kind) {
    const PrefsEntry* entry = TheStore().Find(key);
    return entry && entry->kind == kind ? entry : nullptr;
}

}  // namespace

PrefsTransaction& PrefsTransaction::SetInt(std::string_view key, int value) {
    _changes.push_back(SetChange(key, IntEntry(value)));
    return *this;
}
PrefsTransaction& PrefsTransaction::SetFloat(std::string_view key, float value) {
    _changes.push_back(SetChange(key, FloatEntry(value)));
    return *this;
}
PrefsTransaction& PrefsTransaction::SetString(std::string_view key, std::string_view value) {
    _changes.push_back(SetChange(key, TextEntry(value)));
    return *this;
}
PrefsTransaction& PrefsTransaction::Set(std::string_view key, const PrefsEntry& entry) {
    _changes.push_back(SetChange(key, entry));
    return *this;
}
PrefsTransaction& PrefsTransaction::DeleteKey(std::string_view key) {
    _changes.push_back({PrefsChange::Op::Erase, std::string(key), {}});
    return *this;
}
PrefsTransaction& PrefsTransaction::DeleteAll() {
    _changes.push_back({PrefsChange::Op::EraseAll, {}, {}});
    return *this;
}
bool PrefsTransaction::Commit() {
    return TheStore().Commit(std::exchange(_changes, {}));
}

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Open(dataDir.empty() ? CreateMemoryPrefsBackend() : CreateSqlitePrefsBackend(dataDir));
}
void PlayerPrefs::Open(std::unique_ptr<PrefsBackend> backend) {
    TheStore().Open(std::move(backend));
}
void PlayerPrefs::Close() {
    TheStore().Close();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsTransaction().SetInt(key, value).Commit();
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const PrefsEntry* entry = FindOfKind(key, PrefsEntry::Kind::Int);
    return entry ? int(std::clamp<int64_t>(entry->intValue, INT_MIN, INT_MAX)) : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    PrefsTransaction().SetFloat(key, value).Commit();
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const PrefsEntry* entry = FindOfKind(key, PrefsEntry::Kind::Float);
    return entry ? float(entry->floatValue) : defaultValue;
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsTransaction().SetString(key, value).Commit();
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefsEntry* entry = FindOfKind(key, PrefsEntry::Kind::Text);
    return entry ? entry->textValue : std::string(defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return TheStore().Find(key) != nullptr;
}
const PrefsEntry* PlayerPrefs::Find(std::string_view key) {
    return TheStore().Find(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsTransaction().DeleteKey(key).Commit();
}
void PlayerPrefs::DeleteAll() {
    PrefsTransaction().DeleteAll().Commit();
}

const std::string& PlayerPrefs::SaveProblem() {
    return TheStore().Problem();
}
std::optional<std::string> PlayerPrefs::TakeSaveNotice() {
    return TheStore().TakeNotice();
}
size_t PlayerPrefs::PendingTransactions() {
    return TheStore().Pending();
}
void PlayerPrefs::Pump() {
    TheStore().Pump();
}
void PlayerPrefs::RetryNow() {
    TheStore().RetryNow();
}
void PlayerPrefs::SetCommitObserver(std::function<void()> observer) {
    TheStore().SetObserver(std::move(observer));
}
void PlayerPrefs::SetClock(std::function<double()> seconds) {
    TheStore().SetClock(std::move(seconds));
}

}  // namespace engine
