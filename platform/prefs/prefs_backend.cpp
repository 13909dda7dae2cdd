/*
 * Replays the changes one by one on an in-memory map, so the last change to a key wins.
 */
#include "platform/prefs/prefs_backend.h"

namespace engine {

void ApplyPrefsChanges(PrefsEntries& entries, std::span<const PrefsChange> changes) {
    for (const PrefsChange& change : changes) {
        switch (change.op) {
            case PrefsChange::Op::Set:
                entries.insert_or_assign(change.key, change.entry);
                break;
            case PrefsChange::Op::Erase:
                // Erasing end() is undefined, so an absent key is skipped.
                if (auto it = entries.find(change.key); it != entries.end()) entries.erase(it);
                break;
            case PrefsChange::Op::EraseAll:
                // Later changes still apply: Set a, EraseAll, Set b leaves only b.
                entries.clear();
                break;
        }
    }
}

}  // namespace engine
