/*
 * Finds or makes the object that carries a source's fragments.
 */
#include "fracture/fragment_root.h"

#include <string>

#include "platform/scene.h"

namespace FragmentRoot {

engine::GameObject& Ensure(engine::Ref<engine::GameObject>& root, engine::GameObject& source,
                           std::string_view suffix) {
    // Once root is set, later calls return it as it stands and ignore source and suffix.
    if (engine::GameObject* existing = root.Get()) return *existing;
    engine::Transform& from = source.transform();
    engine::GameObject& made =
        source.GetScene().CreateObject(source.Name() + std::string(suffix), from.Parent());
    made.transform().SetPositionAndRotation(from.Position(), from.Rotation());
    // Unit scale leaves the scaling to the fragments, which take the source's local scale
    // themselves.
    made.transform().SetLocalScale(engine::Vec3::one);
    root = engine::Ref<engine::GameObject>(&made);
    return made;
}

}  // namespace FragmentRoot
