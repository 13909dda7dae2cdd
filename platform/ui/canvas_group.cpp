/*
 * Registers the fields of CanvasGroup for reflection; it has no behaviour here.
 */
#include "platform/ui/canvas_group.h"

#include "platform/reflection.h"

namespace engine {

RIDGEFIRE_COMPONENT(CanvasGroup, RF_FIELD(alpha), RF_FIELD(interactable), RF_FIELD(blocksRaycasts));

}  // namespace engine
