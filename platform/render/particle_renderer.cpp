/*
 * Turns the living particles of one scene into camera-facing quads and draws them with one indexed
 * call per run of equal blend mode and texture. Build does the CPU work: it walks the active
 * systems, drops invisible particles, sorts the rest and writes vertices and groups in that same
 * order. Draw uploads the vertices and has to follow Build while the systems still exist, since
 * the quads and groups point at their texture members. The index buffer holds no particle data, so
 * it is refilled just when it must grow.
 */
#include "platform/render/particle_renderer_internal.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/render/gpu_cache_internal.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_library_internal.h"

namespace engine::render {
namespace {

uint8_t ToByte(float value) {
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
}

// Zeroed names make the destructor's deletes do nothing, and the zero capacity forces
// EnsureBuffers to fill a new index buffer.
void ParticleRenderer::Abandon() {
    _vao = _vertexBuffer = _indexBuffer = 0;
    _indexCapacity = 0;
}

void ParticleRenderer::Build(const Scene* scene, const View& view) {
    _view = view;
    _quads.clear();
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        if (&system->gameObject().GetScene() != scene || system->particleCount() == 0) continue;
        const bool local = system->simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& toWorld = system->transform().LocalToWorldMatrix();
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            Vector3 center =
                local ? Vector3(toWorld * Vector4(particle.position, 1.0f)) : particle.position;
            float depth = glm::dot(center - view.position, view.forward);
            float size = system->CurrentSize(particle);
            // With a pull of 2, a particle at depth 10 gets toward = 0.8: it moves to depth 8 and
            // shrinks to 0.8 of its size.
            if (system->depthPull > 0.0f && depth > system->depthPull) {
                // Along the ray from the eye: the same pixel, the same size on screen.
                const float toward = (depth - system->depthPull) / depth;
                center = view.position + (center - view.position) * toward;
                size *= toward;
            }
            // The cull and the camera fade use the depth before the pull; the sort key is measured
            // again afterwards from the moved centre.
            if (depth < -size || size <= 0.0f) continue;
            Color color = system->CurrentColor(particle);
            color.a *= system->CameraFade(depth);
            depth = glm::dot(center - view.position, view.forward);
            if (color.a <= 0.0f) continue;
            _quads.push_back({center, size, particle.rotation, depth, color, &system->texture,
                              system->blendMode});
        }
    }
    // Alpha groups first (far to near inside each), additive ones after (order-free).
    std::sort(_quads.begin(), _quads.end(), [](const Quad& a, const Quad& b) {
        if (a.blend != b.blend) return a.blend == BlendMode::Alpha;
        // Texture ranks before depth so that equal textures form one run and share a draw;
        // far-to-near order therefore holds within a texture.
        if (a.texture->get() != b.texture->get()) return a.texture->get() < b.texture->get();
        return a.depth > b.depth;
    });
    _groups.clear();
    _vertices.clear();
    for (uint32_t i = 0; i < _quads.size(); ++i) {
        const Quad& quad = _quads[i];
        if (_groups.empty() || _groups.back().blend != quad.blend ||
            _groups.back().texture->get() != quad.texture->get()) {
            _groups.push_back({quad.texture, quad.blend, i, 0});
        }
        ++_groups.back().quadCount;
        // The factor 0.5 makes these half-edges, so size is the full side length. At 90 degrees c
        // is 0 and the quad's right edge points along view.up.
        const float radians = glm::radians(quad.rotation);
        const float c = std::cos(radians) * quad.size * 0.5f,
                    s = std::sin(radians) * quad.size * 0.5f;
        const Vector3 right = view.right * c + view.up * s;
        const Vector3 up = view.up * c - view.right * s;
        const uint8_t rgba[4] = {ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b),
                                 ToByte(quad.color.a)};
        const Vector3 corners[4] = {quad.center - right - up, quad.center + right - up,
                                    quad.center + right + up, quad.center - right + up};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            _vertices.push_back({corners[k], uvs[k], {rgba[0], rgba[1], rgba[2], rgba[3]}});
        }
    }
}

void ParticleRenderer::EnsureBuffers(size_t quads) {
    // The VAO records the attribute layout and the index buffer binding, so this setup runs once.
    // The offsets follow ParticleVertex: 12 bytes of position, 8 of uv, 4 of colour.
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), Offset(0));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), Offset(12));
        glEnableVertexAttribArray(kVertexColor);
        glVertexAttribPointer(kVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                              Offset(20));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
    glBindVertexArray(_vao);
    if (quads <= _indexCapacity) return;
    // Doubling keeps slow growth from refilling the buffer each frame: a capacity of 100 asked for
    // 101 quads becomes 200.
    _indexCapacity = std::max(quads, _indexCapacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(_indexCapacity * 6);
    for (uint32_t q = 0; q < _indexCapacity; ++q) {
        // Counter-clockwise corners on screen; clockwise is the engine's front, and
        // particles are drawn without culling anyway.
        const uint32_t base = q * 4;
        // Quad 1 has base 4 and gives 4, 6, 5 and 4, 7, 6, matching the corner order that Build
        // writes.
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void ParticleRenderer::Draw(ShaderLibrary& shaders, GpuCache& cache) {
    if (_quads.empty() || !shaders.Particles()) return;
    EnsureBuffers(_quads.size());
    // The array buffer binding is not part of the VAO, so it must be set again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(ParticleVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glUseProgram(shaders.Particles());
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const Group& group : _groups) {
        const GLuint texture = cache.Texture(*group.texture);
        glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kMainTextureUnit);
        glBindTexture(GL_TEXTURE_2D, texture);
        const bool additive = group.blend == BlendMode::Additive;
        // The first component is 1 when the cache returned no texture, the second 1 for additive
        // groups.
        glUniform2f(shaders.ParticleSoft(), texture ? 0.0f : 1.0f, additive ? 1.0f : 0.0f);
        if (additive) {
            // The alpha factors zero and one leave the target's alpha as it was while colour is
            // added.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        // The offset is in bytes: a group starting at quad 10 begins at 10 * 6 * 4 = 240.
        gl::DrawElements(GL_TRIANGLES, GLsizei(group.quadCount * 6), GL_UNSIGNED_INT,
                         Offset(size_t(group.firstQuad) * 6 * sizeof(uint32_t)));
    }
    // Depth writes must come back on, because the mask would also stop a later depth clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::render
