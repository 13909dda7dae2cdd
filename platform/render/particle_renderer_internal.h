#pragma once
// Particles on screen: every living particle of the scene becomes a quad
// facing the camera, grouped by blend mode and texture (one draw per group),
// alpha-blended groups sorted far to near.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render/gl_internal.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace engine {
class Scene;
}

namespace engine::render {

class GpuCache;
class ShaderLibrary;

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    struct View {
        Vector3 position{0.0f};
        Vector3 right{1.0f, 0.0f, 0.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};
    };

    /// Collects and sorts the quads of the scene's particle systems.
    void Build(const Scene* scene, const View& view);
    /// Draws them (depth test on, depth writes off).
    void Draw(ShaderLibrary& shaders, GpuCache& cache);
    int ParticleCount() const { return int(_quads.size()); }
    void Abandon();

private:
    struct Quad {
        Vector3 center;
        float size;
        float rotation;  // degrees
        float depth;
        Color color;
        const TexturePtr* texture;  // the system's; valid during the frame
        BlendMode blend;
    };
    struct ParticleVertex {
        Vector3 position;
        Vector2 uv;
        uint8_t color[4];
    };
    struct Group {
        const TexturePtr* texture;
        BlendMode blend;
        uint32_t firstQuad;
        uint32_t quadCount;
    };

    void EnsureBuffers(size_t quads);

    std::vector<Quad> _quads;
    std::vector<ParticleVertex> _vertices;
    std::vector<Group> _groups;
    View _view;
    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    size_t _indexCapacity = 0;  // quads the index buffer covers
};

}  // namespace engine::render
