#pragma once
// The renderer's GL programs: the surface shader in its variants (lit,
// textured, vertex-coloured, shadow-receiving), and the shadow, outline, sky
// and particle programs. Built on first use; all share the "Frame" uniform
// block (binding 0) that the renderer fills once per frame.

#include <array>
#include <cstdint>
#include <string>

#include "platform/render/gl_internal.h"

namespace engine::render {

/// Vertex attribute locations shared by every mesh program.
enum AttributeLocation : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kVertexColor = 3,
    kModel0 = 4,  // four columns: 4, 5, 6, 7
    kTint = 8,    // per-instance colour
    kOutlineNormal = 9,
};

/// Surface variants, combined as bits.
enum SurfaceFlag : uint32_t {
    kLit = 1u << 0,
    kTextured = 1u << 1,
    kVertexColored = 1u << 2,
    kReceiveShadows = 1u << 3,
    kSurfaceVariants = 1u << 4,
};

/// std140 layout of the "Frame" uniform block.
struct FrameUniforms {
    float viewProjection[16];
    float shadowMatrix[16];
    float inverseViewProjection[16];
    float cameraPosition[4];
    float sunDirection[4];  // xyz toward the sun, w shadow strength
    float sunColor[4];      // rgb × intensity
    float ambientSky[4];
    float ambientGround[4];
    float fogColor[4];
    float fogParams[4];     // start, 1 / (end − start), enabled, unused
    float shadowParams[4];  // texel size, normal offset, fade start, fade end
    float screen[4];        // width, height, 1 / width, 1 / height
    float skyTop[4];
    float skyHorizon[4];
    float skyGround[4];  // w: sun glow
};

struct SurfaceProgram {
    GLuint program = 0;
    GLint textureTransform = -1;  // vec4: scale xy, offset zw
    GLint emission = -1;
    bool failed = false;  // the driver refused it; not tried again
};

class ShaderLibrary {
public:
    ~ShaderLibrary();
    /// Builds the fixed programs; false with a message when the driver refuses one.
    bool Build(std::string* error);
    /// Forgets every program without deleting (the context that owned them is gone).
    void Abandon();

    const SurfaceProgram& Surface(uint32_t flags);
    GLuint Shadow() const { return _shadow; }
    GLuint Outline() const { return _outline; }
    GLint OutlineWidth() const { return _outlineWidth; }
    GLuint Sky() const { return _sky; }
    GLuint Particles() const { return _particles; }
    GLint ParticleSoft() const { return _particleSoft; }

    static constexpr GLuint kFrameBlockBinding = 0;
    static constexpr GLint kMainTextureUnit = 0;
    static constexpr GLint kShadowMapUnit = 1;

private:
    GLuint BuildAndBind(const char* name, const char* vertex, const char* fragment,
                        const std::string& defines, std::string* error);
    bool BuildSurface(uint32_t flags, std::string* error);
    void DeleteAll();

    std::array<SurfaceProgram, kSurfaceVariants> _surfaces{};
    GLuint _shadow = 0;
    GLuint _outline = 0;
    GLint _outlineWidth = -1;
    GLuint _sky = 0;
    GLuint _particles = 0;
    GLint _particleSoft = -1;
};

}  // namespace engine::render
