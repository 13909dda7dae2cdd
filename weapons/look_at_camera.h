#pragma once
// LookAtCamera: keeps a small world-space indicator (the arrow above a target)
// turned towards the main camera and upright.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Camera;
}

class LookAtCamera : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};
