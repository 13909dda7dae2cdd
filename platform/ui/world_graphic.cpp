/*
 * Enabling a world graphic lists it for the draw pass; disabling takes it out again through its
 * stored slot.
 */
#include "platform/ui/world_graphic.h"

namespace engine {
namespace {

ActiveList<WorldGraphic>& List() {
    static ActiveList<WorldGraphic> list;
    return list;
}

}  // namespace

void WorldGraphic::OnEnable() { List().Add(this, _activeSlot); }
void WorldGraphic::OnDisable() { List().Remove(_activeSlot); }
const std::vector<WorldGraphic*>& WorldGraphic::Active() { return List().Items(); }

}  // namespace engine
