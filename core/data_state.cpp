#include "core/data_state.h"

#include "core/constants.h"
#include "core/level_database.h"

namespace Assets::Scripts::Global {

int32_t DataState::GetCurrentLoopLevel() {
    const int32_t level = LevelDatabase::GetCurrentLevel();
    if (level == 0) return 0;
    // C++ keeps the sign of the level in the remainder, as the level cycle expects.
    const int32_t loop = level % Constants::MAX_LEVEL;
    return loop != 0 ? loop : Constants::MAX_LEVEL;
}

}  // namespace Assets::Scripts::Global
