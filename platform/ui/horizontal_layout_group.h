#pragma once
// HorizontalLayoutGroup: arranges its active children with a RectTransform
// in a row, in hierarchy order, inside its rectangle less the padding.
//
// Each child keeps its own size unless the group controls it: with
// childControlWidth a label gets its preferred width (other elements keep
// theirs); with childForceExpandWidth the leftover width is shared out
// (widening the children it controls, spacing out the others). Heights work
// the same with the inner height. childAlignment places the row and each
// child in its cell. The children's anchors and positions are set by the group.

#include "platform/reflection.h"
#include "platform/ui/layout_driver.h"
#include "platform/ui/text_layout.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutDriver {
public:
    /// Left, right, top, bottom, in canvas units.
    Vector4 padding{0.0f};
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void ArrangeLayout(RectTransform& own) override;
};

}  // namespace engine
