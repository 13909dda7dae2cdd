#pragma once
// CanvasGroup: fades and switches a whole subtree of an interface at once.
// Its alpha multiplies the alpha of every element below it (nested groups
// multiply); with interactable off the buttons below ignore the pointer, and
// with blocksRaycasts off the pointer passes through the subtree.

#include "platform/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
