/*
 * Renders a list of meshes with the engine's own renderer and joins the frames into one PNG sheet.
 * RenderSheet builds one small scene (camera, light, ground slab, model object) and reuses it: for
 * each mesh it swaps the mesh in, moves the slab under it, has Frame place the camera, renders a
 * square tile and copies the pixels into the sheet. The PNG is written only after the last tile,
 * so a frame that cannot be read ends the run before any file output.
 */
#include "tools/author/model_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/host/gl_window.h"
#include "platform/host/screenshot.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"

namespace author {

namespace {

engine::MaterialPtr VertexColored() {
    auto material = std::make_shared<engine::Material>();
    material->name = "preview";
    material->vertexColor = true;
    return material;
}

/// Puts the camera where the whole of `bounds` fits its view, looking at it along the preview
/// angles.
void Frame(engine::Camera& camera, const engine::Bounds& bounds,
           const ModelPreview::Options& options) {
    // The lower limit keeps a usable distance for an empty or tiny mesh; at radius 0 the camera
    // would sit on the very point it has to look at.
    const float radius = std::max(glm::length(bounds.extents), 0.05f);
    const float halfFov = glm::radians(camera.fieldOfView * 0.5f);
    // Dividing by the sine, not the tangent, lets the whole bounding sphere touch the view cone
    // from inside, so the fit holds for every angle. With a 30 degree field of view and radius 1
    // this is 1 / sin(15°) * 1.05, about 4.06.
    const float distance = radius / std::sin(halfFov) * 1.05f;
    const float yaw = glm::radians(options.yaw), pitch = glm::radians(options.pitch);
    const engine::Vector3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                   std::cos(yaw) * std::cos(pitch));
    camera.transform().SetPosition(bounds.center + toCamera * distance);
    camera.transform().LookAt(bounds.center);
    camera.nearClipPlane = std::max(0.01f, distance - radius * 2.0f);
    camera.farClipPlane = distance + radius * 4.0f;
}

}  // namespace

bool ModelPreview::RenderSheet(const std::vector<engine::Mesh>& meshes,
                               const std::filesystem::path& png, const Options& options,
                               std::string* error) {
    // `error` is written without a test, so callers must pass a valid string.
    if (meshes.empty()) {
        *error = "no models to preview";
        return false;
    }
    const int tile = options.tileSize;
    engine::GlWindowOptions windowOptions;
    windowOptions.width = tile;
    windowOptions.height = tile;
    windowOptions.offscreen = true;
    // The window is declared before the renderer and the engine, so on every return it is
    // destroyed after them.
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Open(windowOptions, error);
    if (!window) return false;
    engine::RendererOptions rendererOptions;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(rendererOptions, error);
    if (!renderer) return false;

    engine::EngineOptions engineOptions;
    engineOptions.dataDir = std::filesystem::temp_directory_path();
    engine::Engine engine(engineOptions);
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = *eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
    sun.AddComponent<engine::Light>()->shadowStrength = 0.5f;
    scene.CreateObject("Settings").AddComponent<engine::RenderSettings>()->fog = false;
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::MeshFilter>()->mesh =
        engine::CreatePrimitiveMesh(engine::PrimitiveShape::Box);
    auto groundMaterial = std::make_shared<engine::Material>();
    groundMaterial->color = engine::Colors::FromBytes(150, 168, 138);
    ground.AddComponent<engine::MeshRenderer>()->materials = {groundMaterial};

    const engine::MaterialPtr material = VertexColored();
    const int columns = std::min(options.columns, int(meshes.size()));
    // Rounds up: 8 meshes in 6 columns give (8 + 5) / 6 = 2 rows. Tiles left over in the last row
    // keep the opaque white fill of the sheet.
    const int rows = (int(meshes.size()) + columns - 1) / columns;
    const int sheetWidth = columns * tile, sheetHeight = rows * tile;
    std::vector<uint8_t> sheet(size_t(sheetWidth) * size_t(sheetHeight) * 4, 255);
    engine::GameObject& model = scene.CreateObject("Model");
    engine::MeshFilter& filter = *model.AddComponent<engine::MeshFilter>();
    engine::MeshRenderer& meshRenderer = *model.AddComponent<engine::MeshRenderer>();
    for (size_t i = 0; i < meshes.size(); ++i) {
        filter.mesh = std::make_shared<engine::Mesh>(meshes[i]);
        // Every submesh gets the same material, and a mesh that reports no submeshes still gets
        // one entry.
        meshRenderer.materials.assign(size_t(std::max(1, meshes[i].SubMeshCount())), material);
        const engine::Bounds bounds = meshes[i].GetBounds();
        // A thin slab just under the model catches its shadow.
        const float floor = bounds.Min().y;
        ground.transform().SetPosition({bounds.center.x, floor - 0.05f, bounds.center.z});
        ground.transform().SetLocalScale(
            engine::Vector3(std::max(bounds.extents.x, bounds.extents.z) * 8.0f, 0.1f,
                            std::max(bounds.extents.x, bounds.extents.z) * 8.0f));
        Frame(camera, bounds, options);
        renderer->RenderScene(scene, tile, tile);
        renderer->Present(tile, tile);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        // The copy below assumes exactly tile * tile RGBA pixels, so a frame of another size is
        // refused here.
        if (!renderer->ReadFrame(rgba, width, height) || width != tile || height != tile) {
            *error = "the offscreen frame could not be read";
            return false;
        }
        // With 6 columns and 256 pixel tiles, mesh 7 lands at x0 = 256, y0 = 256.
        const int x0 = int(i) % columns * tile, y0 = int(i) / columns * tile;
        for (int y = 0; y < tile; ++y) {
            std::copy_n(&rgba[size_t(y) * size_t(tile) * 4], size_t(tile) * 4,
                        &sheet[(size_t(y0 + y) * size_t(sheetWidth) + size_t(x0)) * 4]);
        }
    }
    return engine::WritePng(png, sheetWidth, sheetHeight, sheet, error);
}

}  // namespace author
