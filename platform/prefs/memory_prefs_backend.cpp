/*
 * Keeps preference entries in a member, so they last only as long as the backend object.
 */
#include "platform/prefs/prefs_backend.h"

namespace engine {

namespace {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    PrefsResult Load(PrefsEntries& entries, int /*busyWaitMs*/) override {
        // Hands out a copy: the caller's edits reach _entries only through Commit.
        entries = _entries;
        return {};
    }
    PrefsResult Commit(std::span<const PrefsChange> changes) override {
        ApplyPrefsChanges(_entries, changes);
        return {};
    }
    std::string Describe() const override { return "memory"; }

private:
    PrefsEntries _entries;
};

}  // namespace

std::unique_ptr<PrefsBackend> CreateMemoryPrefsBackend() {
    return std::make_unique<MemoryPrefsBackend>();
}

}  // namespace engine
