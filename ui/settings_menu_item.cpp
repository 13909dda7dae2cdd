/*
 * Fills its two public references in Awake, from the Image on its own object and its transform.
 */
#include "ui/settings_menu_item.h"

#include "platform/reflection.h"
#include "platform/ui/image.h"

namespace Assets::Scripts::Settings {

RIDGEFIRE_COMPONENT(SettingsMenuItem);

void SettingsMenuItem::Awake() {
    ImageItem = GetComponent<engine::Image>();
    TransformItem = &transform();
}

}  // namespace Assets::Scripts::Settings
