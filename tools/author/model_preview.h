#pragma once
// Offscreen pictures of baked models for reviewing their look: one tile per
// mesh, each framed from the front left and above (by default) on a pale ground, with the
// game's renderer (sun, shadows, sky), put together into one PNG sheet.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace author {

class ModelPreview {
public:
    struct Options {
        int tileSize = 256;  // pixels
        int columns = 6;
        float yaw =
            -35.0f;  // where the camera stands, degrees about y from +z (0: ahead of the model)
        float pitch = 25.0f;  // degrees above the horizon
    };

    /// Renders the meshes, in order, left to right and top to bottom. False with a
    /// message when there is no GL ES 3 context or the file cannot be written.
    static bool RenderSheet(const std::vector<engine::Mesh>& meshes,
                            const std::filesystem::path& png, const Options& options,
                            std::string* error);
};

}  // namespace author
