#pragma once
// Fragments take their source's local scale under a root with unit scale, so
// they only line up with the source when its parent is scaled the same in
// every axis. The fracture components check this when their properties are
// edited in the authoring tool.

#include "platform/game_object.h"

namespace UniformScaleWarning {

/// Logs the warning when the object's parent has unequal scale components.
/// True when it warned.
bool Check(const engine::GameObject& object);

}  // namespace UniformScaleWarning
