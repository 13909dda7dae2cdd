/*
 * Keeps the list of enabled outlines that Active returns; a component joins on enable and leaves
 * on disable through its stored slot.
 */
#include "platform/render/outline.h"

#include "platform/reflection.h"

namespace engine {
namespace {

ActiveList<Outline>& List() {
    static ActiveList<Outline> list;
    return list;
}

}  // namespace

RIDGEFIRE_COMPONENT(Outline, RF_FIELD(color), RF_FIELD(width));

void Outline::OnEnable() {
    List().Add(this, _activeSlot);
}
void Outline::OnDisable() {
    List().Remove(_activeSlot);
}

const std::vector<Outline*>& Outline::Active() {
    return List().Items();
}

}  // namespace engine
