#pragma once
// A light sweep that crosses a screen element every 1.5 s: it starts just left
// of the element and ends with its centre on the element's right edge. The
// widths are read on the first frame, before any layout, so give the element
// a size of its own (anchors that meet).

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace Assets::Scripts::Utils {

class Shine : public engine::Component {
public:
    /// Loads "Prefabs/UI/Shine" and finds the canvas above.
    void Awake() override;
    /// Creates the sweep and starts its endless pass.
    void Start() override;

    /// The sweep (null before the first frame).
    engine::Image* GetShine() const;

private:
    engine::PrefabPtr _shinePrefab;     // the template
    engine::Ref<engine::Image> _shine;  // the sweep, from the first frame on
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Assets::Scripts::Utils
