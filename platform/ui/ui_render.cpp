/*
 * Each frame this fills two meshes, one with the world graphics and one with the screen canvases,
 * and hands both to a single GPU object that draws them. World graphics are filtered by scene and
 * sorted first, while screen elements keep the order in which they were collected. Both meshes and
 * the working lists are static so that their storage is reused, which ties the pass to one thread
 * at a time.
 */
#include "platform/ui/ui_render.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_gpu.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/world_graphic.h"

namespace engine {
namespace {

UiGpu& Gpu() {
    static UiGpu gpu;
    return gpu;
}

void BuildWorld(const Scene& scene, const UiFrame& frame, UiMesh& world) {
    struct Item {
        WorldGraphic* graphic;
        float depth;
    };
    static std::vector<Item> items;  // kept for its storage
    items.clear();
    for (WorldGraphic* graphic : WorldGraphic::Active()) {
        if (&graphic->gameObject().GetScene() != &scene || !graphic->IsActiveAndEnabled()) continue;
        // With a perspective projection, clip w grows with the distance in front of the camera, so
        // it serves as the depth without a divide.
        const Vector4 clip = frame.viewProjection * Vector4(graphic->transform().Position(), 1.0f);
        items.push_back({graphic, clip.w});
    }
    // Graphics with order 0 at depths 5 and 9 and order 1 at depth 20 draw as 9, 5, 20. Ties keep
    // their list order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.graphic->sortingOrder != b.graphic->sortingOrder) {
            return a.graphic->sortingOrder < b.graphic->sortingOrder;
        }
        return a.depth > b.depth;  // far first
    });
    for (const Item& item : items) {
        world.SetTransform(item.graphic->transform().LocalToWorldMatrix());
        world.SetColorMultiplier(Color(1.0f));
        item.graphic->PopulateMesh(world);
    }
}

}  // namespace

void BuildUserInterfaceMeshes(Scene& scene, const UiFrame& frame, UiMesh& world, UiMesh& screen) {
    world.Clear();
    screen.Clear();
    if (frame.hasCamera) BuildWorld(scene, frame, world);
    const Vector2 screenSize(float(frame.width), float(frame.height));
    static std::vector<UiElement> elements;  // kept for its storage
    CollectUserInterface(scene, screenSize, elements);
    for (const UiElement& element : elements) {
        screen.SetTransform(element.drawMatrix);
        // Group alpha scales only the alpha: a tint alpha of 0.8 in a group at 0.5 gives 0.4.
        screen.SetColorMultiplier(element.graphic->Tint() * Color(1.0f, 1.0f, 1.0f, element.groupAlpha));
        element.graphic->PopulateMesh(screen, element.rect->rect());
    }
}

int RenderUserInterface(Scene& scene, const UiFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return 0;
    static UiMesh world, screen;  // kept between frames for their storage
    BuildUserInterfaceMeshes(scene, frame, world, screen);
    return Gpu().Draw(world, screen, frame);
}

void ReleaseUserInterfaceGraphics(bool contextLost) { Gpu().Release(contextLost); }

}  // namespace engine
