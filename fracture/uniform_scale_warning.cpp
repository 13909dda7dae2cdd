/*
 * Compares the immediate parent's local scale components exactly; scales further up the hierarchy
 * are not examined.
 */
#include "fracture/uniform_scale_warning.h"

#include "fracture/geometry/fracture_log.h"

namespace UniformScaleWarning {

bool Check(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().Parent();
    // A root object has no parent scale to check.
    if (!parent) return false;
    const engine::Vector3& scale = parent->LocalScale();
    // (2, 2, 2) passes, (1, 1, 1.01) warns.
    if (scale.y == scale.z && scale.x == scale.z && scale.x == scale.y) return false;
    FractureLog::Warning(
        "Warning: Parent transform of fractured object must be uniformly scaled in all axes or "
        "fragments will not render correctly.");
    return true;
}

}  // namespace UniformScaleWarning
