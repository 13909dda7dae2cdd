#pragma once
// LayoutDriver: a component that sets the rectangles below it during the
// layout pass (a progress bar's fill, a layout group's children). The pass
// calls ArrangeLayout right after the driver's own rectangle is known and
// before its children are laid out.

#include "platform/component.h"

namespace engine {

class RectTransform;

class LayoutDriver : public Component {
public:
    virtual void ArrangeLayout(RectTransform& own) = 0;
};

}  // namespace engine
