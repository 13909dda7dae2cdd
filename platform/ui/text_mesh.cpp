/*
 * Builds the mesh of a world text by laying it out, aligning it and handing it to the shared
 * styled-text drawing, adding nothing when there is no font or no text.
 */
#include "platform/ui/text_mesh.h"

#include "platform/content/resource_field.h"
#include "platform/ui/text.h"

namespace engine {

RIDGEFIRE_COMPONENT(TextMesh, RF_FIELD(color), RF_FIELD(sortingOrder), RF_FIELD(text), RF_FIELD(font),
                    RF_FIELD(fontSize), RF_FIELD(alignment), RF_FIELD(lineSpacing),
                    RF_FIELD(outlineColor), RF_FIELD(outlineWidth));

void TextMesh::PopulateMesh(UiMesh& mesh) {
    Font* face = font ? font.get() : Font::Default().get();
    if (!face || text.empty()) return;
    // The wrap width of 0 turns wrapping off, so only '\n' starts a new line.
    TextLayout layout = LayOutText(*face, text, fontSize, 0.0f, lineSpacing);
    AlignText(layout, Rect{}, alignment);
    AddStyledText(mesh, *face, layout, color, outlineColor, outlineWidth, Colors::clear, Vector2(0.0f));
}

}  // namespace engine
