#pragma once
// Builds the level data of the current level scene once, from the progress
// stored at that time, and keeps it until the game goes back to the loading
// scene (ResetInstance).

#include <cstdint>
#include <memory>

#include "core/data_level.h"

namespace Assets::Scripts::Utils {

class LevelHandlers {
public:
    LevelHandlers() = delete;

    /// The cached record, built on the first call. Shared: whoever keeps it
    /// (the game manager) keeps it alive past ResetInstance.
    static std::shared_ptr<Models::DataLevel> GetDataLevel();
    /// Forgets the record, so the next level scene builds a fresh one.
    static void ResetInstance();

    /// Firing spots of a level: by the loop level, with the first level of all
    /// (stored level 1) a single spot.
    static int32_t StepCountFor(int32_t level, int32_t loopLevel);
    /// Bonus levels are the loop levels 4, 9, 14 and 19.
    static bool IsBonusLoopLevel(int32_t loopLevel);

private:
    static inline std::shared_ptr<Models::DataLevel> _instance;
};

}  // namespace Assets::Scripts::Utils
