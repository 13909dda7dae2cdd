#pragma once
// The object under which a fracture component puts its fragments: made at the
// first break beside the source (same parent, the source's world position and
// rotation, unit scale) and named after it with a suffix ("HouseFragments").

#include <string_view>

#include "platform/game_object.h"
#include "platform/ref.h"

namespace FragmentRoot {

/// The root in `root`, made (and stored there) when it is not set yet.
engine::GameObject& Ensure(engine::Ref<engine::GameObject>& root, engine::GameObject& source,
                           std::string_view suffix);

}  // namespace FragmentRoot
