/*
 * Keeps a list of the enabled canvases and works out which are roots, their drawing order and
 * their scale. OnEnable and OnDisable maintain the list through _activeSlot, and
 * RootCanvasesInDrawOrder filters and sorts it. FitToScreen stores the scale and hands it to the
 * RectTransform that Awake makes sure of.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

RIDGEFIRE_COMPONENT(Canvas, RF_FIELD(referenceResolution), RF_FIELD(matchWidthOrHeight),
                    RF_FIELD(sortingOrder));

namespace {

ActiveList<Canvas>& List() {
    static ActiveList<Canvas> list;
    return list;
}

/// Whether `a` comes before `b` in hierarchy order (depth-first, parents first).
bool ComesBefore(const Transform& a, const Transform& b) {
    // Sibling indices from the root down, compared lexicographically: {0, 2} precedes {0, 2, 1}
    // because a prefix sorts first, and both precede {1}.
    auto path = [](const Transform& t) {
        std::vector<int> indices;
        for (const Transform* at = &t; at; at = at->Parent()) indices.push_back(at->GetSiblingIndex());
        std::reverse(indices.begin(), indices.end());
        return indices;
    };
    return path(a) < path(b);
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { List().Add(this, _activeSlot); }
void Canvas::OnDisable() { List().Remove(_activeSlot); }

void Canvas::Update() {
    if (IsRootCanvas()) UiEventSystem::ProcessFrame(*this);
}

float Canvas::ScaleFactorFor(const Vector2& screenSize) const {
    // The logarithms below need positive ratios, so an empty screen or reference falls back to
    // scale 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // On a 1080 × 2400 screen the ratios are 1 and 1.25; a match of 0.5 gives sqrt(1.25), about
    // 1.118.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void Canvas::FitToScreen(const Vector2& screenSize) {
    _scaleFactor = ScaleFactorFor(screenSize);
    if (RectTransform* root = GetComponent<RectTransform>()) root->ApplyCanvasRoot(screenSize, _scaleFactor);
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::RootCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : List().Items()) {
        if (&canvas->gameObject().GetScene() == &scene && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort is not stable, so equal orders need the hierarchy to settle them the same way
        // each time.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return ComesBefore(a->transform(), b->transform());
    });
}

}  // namespace engine
