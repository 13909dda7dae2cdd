#pragma once
// Marks an entry of the settings menu; keeps its image and transform.

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Assets::Scripts::Settings {

class SettingsMenuItem : public engine::Component {
public:
    /// Takes the image on this object and its transform.
    void Awake() override;

    engine::Ref<engine::Image> ImageItem;
    engine::Ref<engine::Transform> TransformItem;
};

}  // namespace Assets::Scripts::Settings
