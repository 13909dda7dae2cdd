/*
 * Lays out a row in two passes: the first gathers the active children and sums their widths and
 * gaps, the second gives each child a cell and writes its anchors, size and position. Width left
 * over is either shared among the cells or turned into one offset for the whole row. Nothing here
 * touches a child's computed rectangle; that follows when the child's own ApplyLayout reads these
 * fields.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

RIDGEFIRE_COMPONENT(HorizontalLayoutGroup, RF_FIELD(padding), RF_FIELD(spacing),
                    RF_FIELD(childAlignment), RF_FIELD(childControlWidth),
                    RF_FIELD(childControlHeight), RF_FIELD(childForceExpandWidth),
                    RF_FIELD(childForceExpandHeight));

namespace {

/// A child's own width: a label's text width when the group controls widths.
float ChildWidth(const RectTransform& child, bool controlled) {
    if (controlled) {
        if (const Text* label = child.GetComponent<Text>()) return label->PreferredWidth();
    }
    return child.sizeDelta.x;
}

}  // namespace

void HorizontalLayoutGroup::ArrangeLayout(RectTransform& own) {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        if (!child->gameObject().ActiveSelf()) continue;
        if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) children.push_back(rt);
    }
    // The sums below need at least one child: size() - 1 would wrap round on an empty list.
    if (children.empty()) return;

    const Rect& area = own.rect();
    const float left = area.min.x + padding.x;
    const float bottom = area.min.y + padding.w;
    const float innerWidth = area.size.x - padding.x - padding.y;
    const float innerHeight = area.size.y - padding.z - padding.w;
    // Relies on TextAnchor counting left to right, then top to bottom: value 5 gives 2 * 0.5 = 1
    // across and 1 * 0.5 = 0.5 down.
    const float horizontal = float(int(childAlignment) % 3) * 0.5f;
    const float fromTop = float(int(childAlignment) / 3) * 0.5f;

    std::vector<float> widths;
    float total = spacing * float(children.size() - 1);
    for (RectTransform* child : children) {
        widths.push_back(ChildWidth(*child, childControlWidth));
        total += widths.back();
    }
    const float spare = innerWidth - total;
    // With an inner width of 300, widths 80 and 100 and spacing 20, spare is 100 and each cell
    // gains 50. A row that is too wide has a negative spare: nothing is shared, and a centred row
    // sticks out equally at both ends.
    const float share = childForceExpandWidth && spare > 0.0f ? spare / float(children.size()) : 0.0f;
    float x = left + (share > 0.0f ? 0.0f : spare * horizontal);

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float cell = widths[i] + share;
        const float width = childControlWidth ? cell : widths[i];
        float height = child.sizeDelta.y;
        if (childControlHeight && childForceExpandHeight) height = innerHeight;
        const float cellX = x + (cell - width) * horizontal;
        const float y = bottom + (innerHeight - height) * (1.0f - fromTop);

        child.SetAnchors(Vector2(0.0f));
        child.sizeDelta = Vector2(width, height);
        // The anchors sit on the group's bottom-left corner, so the position is the pivot's
        // distance from area.min.
        child.anchoredPosition =
            Vector2(cellX, y) + Vector2(width, height) * child.pivot - area.min;
        x += cell + spacing;
    }
}

}  // namespace engine
