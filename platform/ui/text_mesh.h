#pragma once
// TextMesh: a text standing in the 3D world (floating texts, combo labels).
// It lies in the object's local x–y plane, reading along +x with +y up, so an
// object that looks along the camera's view reads the right way round;
// alignment places the text around the object's origin. fontSize is world
// units per em; an outline of outlineWidth world units is drawn when set.

#include <string>

#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/world_graphic.h"

namespace engine {

class TextMesh : public WorldGraphic {
public:
    std::string text;
    FontPtr font;  // null: the game's default font
    float fontSize = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    Color outlineColor = Colors::black;
    float outlineWidth = 0.0f;

    void SetText(std::string value) { text = std::move(value); }

    void PopulateMesh(UiMesh& mesh) override;
};

}  // namespace engine
