// The frame: shadow map, sky, opaque surfaces, outlines, transparent surfaces, particles.
//
// Index: [SECTION] State  [SECTION] Frame set-up  [SECTION] Passes  [SECTION] Frame end

#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_internal.h"
#include "platform/render/frame_target_internal.h"
#include "platform/render/gpu_cache_internal.h"
#include "platform/render/light.h"
#include "platform/render/particle_renderer_internal.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_library_internal.h"
#include "platform/scene.h"

namespace engine {

using namespace render;

namespace {

// GL takes a byte offset into the bound buffer through a pointer parameter, so the number is
// passed in disguise and never dereferenced.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// The array comes in by reference, so sizeof gives its full 64 bytes and not the size of a
// pointer. The matrix is stored column after column, the order the uniform block expects.
void Copy(float (&to)[16], const Matrix4& from) {
    std::memcpy(to, &from[0][0], sizeof to);
}
// Copies 16 bytes. Colours go through this overload too, as rgba.
void Copy(float (&to)[4], const Vector4& from) {
    std::memcpy(to, &from[0], sizeof to);
}

/// Replaces the vertices and indices of one of the frame's merged-geometry arrays.
template <class V>
void StreamGeometry(GLuint vao, GLuint vertexBuffer, const std::vector<V>& vertices,
                    const std::vector<uint32_t>& indices) {
    // With nothing to draw, the buffers keep their old contents.
    if (indices.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(),
                 GL_STREAM_DRAW);
    // No index buffer is bound here: that binding belongs to the vertex array, which EnsureGl set
    // up, so binding the right vao above is what selects it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

/// Extra reach of the shadow volume toward the sun, for tall casters outside the view.
constexpr float kShadowCasterReach = 80.0f;

}  // namespace

// [SECTION] State

struct Renderer::State {
    RendererOptions options;
    ShaderLibrary shaders;
    GpuCache cache;
    FrameTarget target;
    ShadowMap shadowMap;
    // Rebuilt by SetUpFrame each frame; UploadStreams and the passes only read it, so it must stay
    // unchanged until the last pass is done.
    DrawList drawList;
    ParticleRenderer particles;
    RenderStats stats;
    FrameView view;
    // Counts RenderScene calls, starting at 1 for the first; handed to the draw list and used to
    // time the cache clean-up.
    uint64_t frame = 0;

    // True only while the buffers and vertex arrays below exist in the current context.
    bool glReady = false;
    GLuint frameUniforms = 0;
    GLuint instanceBuffer = 0;
    GLuint emptyVao = 0;  // the sky's attribute-less draw
    GLuint mergedVao = 0, mergedVertices = 0, mergedIndices = 0;
    GLuint shadowVao = 0, shadowVertices = 0, shadowIndices = 0;
    GLint lightViewProjection = -1;

    // Decided once per frame in SetUpFrame. It gates FitShadow, ShadowPass and the depth texture
    // SurfacePass binds, so these cannot disagree within a frame.
    bool shadowsOn = false;
    Matrix4 lightMatrix{1.0f};  // world → the shadow map's clip space
    FrameUniforms uniforms{};

    bool EnsureGl(std::string* error);
    void ReleaseGl();
    void AbandonGl();
    bool SetUpFrame(const Scene& scene, const Camera& camera, int width, int height);
    void FitShadow(const Camera& camera, const Light& sun, float aspect);
    void UploadStreams();
    void ShadowPass();
    void SkyPass();
    void SurfacePass(const std::vector<Batch>& batches, bool transparent);
    void OutlinePass();
};

// Called by Create and again by each RenderScene: a single test when all is ready, a full rebuild
// after AbandonGl. The shaders come first, so a refused program returns before any buffer has been
// generated and a later retry leaks none.
bool Renderer::State::EnsureGl(std::string* error) {
    if (glReady) return true;
    if (!shaders.Build(error)) return false;
    glGenBuffers(1, &frameUniforms);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUniforms);
    // Only reserves the storage; UploadStreams overwrites the contents every frame.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &mergedVao);
    glGenBuffers(1, &mergedVertices);
    glGenBuffers(1, &mergedIndices);
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // draws later need only bind mergedVao. The offsets must match MergedVertex: position at 0,
    // normal at 12, uv at 24, colour at 32.
    glBindVertexArray(mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVertices);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex), Offset(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex), Offset(12));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MergedVertex), Offset(24));
    glEnableVertexAttribArray(kVertexColor);
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MergedVertex),
                          Offset(32));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndices);

    glGenVertexArrays(1, &shadowVao);
    glGenBuffers(1, &shadowVertices);
    glGenBuffers(1, &shadowIndices);
    glBindVertexArray(shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVertices);
    glEnableVertexAttribArray(kPosition);
    // Shadow casters need positions only, packed 12 bytes apart.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(0));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIndices);
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);

    lightViewProjection = glGetUniformLocation(shaders.Shadow(), "uLightViewProjection");
    glReady = true;
    return true;
}

// Needs the owning context to be current. The glReady test makes a second call, or one after a
// lost context, do nothing.
void Renderer::State::ReleaseGl() {
    if (!glReady) return;
    const GLuint buffers[] = {frameUniforms, instanceBuffer, mergedVertices,
                              mergedIndices, shadowVertices, shadowIndices};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {emptyVao, mergedVao, shadowVao};
    glDeleteVertexArrays(3, arrays);
    AbandonGl();
}

// Forgets the names without deleting them: after a context loss the same numbers may belong to
// other objects in the new context. Clearing glReady makes the next EnsureGl create everything
// again.
void Renderer::State::AbandonGl() {
    frameUniforms = instanceBuffer = emptyVao = 0;
    mergedVao = mergedVertices = mergedIndices = 0;
    shadowVao = shadowVertices = shadowIndices = 0;
    glReady = false;
}

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* error) {
    // glGetString returns null when no context is current, which is the one question that can be
    // asked before any other GL call.
    if (!glGetString(GL_VERSION)) {
        if (error) *error = "no current GL context";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->options = options;
    if (!state->EnsureGl(error)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : _state(std::move(state)) {}

// Runs before the members of State are destroyed, and needs the context to be current.
Renderer::~Renderer() {
    _state->ReleaseGl();
}

// A reference into the live state, not a snapshot: the next RenderScene resets it.
const RenderStats& Renderer::Stats() const {
    return _state->stats;
}
const FrameView& Renderer::View() const {
    return _state->view;
}

// Every owner of GL names has to be told, since one left out would go on using names of the dead
// context. Options and the frame count stay, and the next RenderScene rebuilds through EnsureGl.
void Renderer::OnContextLost() {
    State& s = *_state;
    s.shaders.Abandon();
    s.cache.Abandon();
    s.target.Abandon();
    s.shadowMap.Abandon();
    s.particles.Abandon();
    s.AbandonGl();
}

// [SECTION] Frame set-up

void Renderer::State::FitShadow(const Camera& camera, const Light& sun, float aspect) {
    // A sphere around the part of the view that receives shadows; the map covers
    // it from the sun's side. Its size stays put while the camera turns, and its
    // centre moves in whole texels, so shadow edges do not crawl.
    const Transform& eye = camera.transform();
    const Quaternion rotation = eye.Rotation();
    const Vector3 forward = rotation * Vec3::forward, right = rotation * Vec3::right,
                  up = rotation * Vec3::up;
    // Half the view's height at distance 1. At 60 degrees this is 0.577, so at distance 100 the
    // view reaches 57.7 up and down, and aspect times that to each side.
    const float tanHalf = std::tan(glm::radians(camera.VerticalFieldOfView(aspect)) * 0.5f);
    const float nearDistance = camera.nearClipPlane;
    // Shadows end at the nearer of the far plane and the sun's shadow distance, but at least one
    // unit past the near plane, so the slice keeps some depth even with a shadow distance of 0.
    const float farDistance =
        std::max(std::min(camera.farClipPlane, sun.shadowDistance), nearDistance + 1.0f);
    Vector3 corners[8];
    int n = 0;
    for (float d : {nearDistance, farDistance}) {
        const float h = d * tanHalf, w = h * aspect;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                corners[n++] = eye.Position() + forward * d + right * (w * sx) + up * (h * sy);
            }
        }
    }
    Vector3 center(0.0f);
    for (const Vector3& corner : corners) center += corner / 8.0f;
    float radius = 0.0f;
    for (const Vector3& corner : corners) radius = std::max(radius, glm::length(corner - center));
    // Rounded up to the next quarter unit: 30.1 becomes 30.25. This absorbs the small float
    // differences between camera angles, which would otherwise change the texel size from frame to
    // frame.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    const Vector3 direction = sun.Direction();
    // lookAt breaks down when the up vector is parallel to the view direction. Within about 8
    // degrees of vertical the world's forward axis takes over.
    const Vector3 lightUp = std::abs(direction.y) > 0.99f ? Vec3::forward : Vec3::up;
    const Matrix4 lightView =
        glm::lookAtLH(center - direction * (radius + kShadowCasterReach), center, lightUp);
    // The depth range starts at the light's eye and ends at the far side of the sphere. With
    // radius 50 the eye sits 130 from the centre and the range is 180.
    Matrix4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
    const float size = float(shadowMap.Size());
    // Follows the world origin into the shadow map to see how far it lies from a whole texel. Clip
    // space is 2 wide, hence size / 2 texels per unit. With 2048 texels, an origin at 307.25 moves
    // by -0.25 texels, which is -0.000244 in clip space. The projection is orthographic, so no
    // division by w is needed.
    const Vector4 origin = projection * lightView * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector2 texels = Vector2(origin) * (size * 0.5f);
    const Vector2 snap = (glm::round(texels) - texels) * (2.0f / size);
    // Column 3 holds the translation, so this shifts the finished clip coordinates. It has to
    // precede the product below, which both the shadow pass and the lookup matrix use.
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    lightMatrix = projection * lightView;

    // Takes clip space, -1 to 1, to texture space, 0 to 1: halved first, then moved by 0.5.
    const Matrix4 toTexture =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    Copy(uniforms.shadowMatrix, toTexture * lightMatrix);
    // World size of one texel: radius 50 on 2048 texels gives 0.049, and so a normal offset of
    // 0.073.
    const float texelWorld = 2.0f * radius / size;
    uniforms.shadowParams[0] = 1.0f / size;
    uniforms.shadowParams[1] = texelWorld * 1.5f;
    // Shadows fade over the last fifth of their range: from 80 to 100 when the range is 100.
    uniforms.shadowParams[2] = farDistance * 0.8f;
    uniforms.shadowParams[3] = farDistance;
}

// Gathers everything the passes read, without drawing. The order matters: shadowsOn is settled
// first, then FitShadow sets lightMatrix, and only then can the draw list cull casters against its
// planes.
bool Renderer::State::SetUpFrame(const Scene& scene, const Camera& camera, int width, int height) {
    const float aspect = float(width) / float(std::max(height, 1));
    const Matrix4 viewProjection = camera.ViewProjectionMatrix(aspect);
    const Vector3 eye = camera.transform().Position();
    const Quaternion rotation = camera.transform().Rotation();
    const RenderSettings& settings = RenderSettings::Current();
    const Light* sun = Light::Sun();

    // Starts from zeros, because the shadow matrix and parameters are filled only when FitShadow
    // runs.
    uniforms = FrameUniforms{};
    Copy(uniforms.viewProjection, viewProjection);
    Copy(uniforms.inverseViewProjection, glm::inverse(viewProjection));
    Copy(uniforms.cameraPosition, Vector4(eye, 1.0f));
    // The uniform points toward the sun, the light's direction away from it. Without a sun it
    // points straight up and the sun colour below is zero.
    const Vector3 toSun = sun ? -sun->Direction() : Vector3(0.0f, 1.0f, 0.0f);
    // The map is asked for only when a sun casts visible shadows. If Ensure fails, the frame goes
    // on without shadows. Sizes outside the range are clamped: 100 becomes 256.
    shadowsOn = sun && sun->shadows && sun->shadowStrength > 0.0f &&
                shadowMap.Ensure(std::clamp(options.shadowMapSize, 256, 8192));
    Copy(uniforms.sunDirection,
         Vector4(toSun, shadowsOn ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f));
    Copy(uniforms.sunColor,
         sun ? Vector4(Vector3(sun->color) * sun->intensity, 1.0f) : Vector4(0.0f));
    Copy(uniforms.ambientSky,
         Vector4(Vector3(settings.ambientSkyColor) * settings.ambientIntensity, 1.0f));
    Copy(uniforms.ambientGround,
         Vector4(Vector3(settings.ambientGroundColor) * settings.ambientIntensity, 1.0f));
    Copy(uniforms.fogColor, settings.fogColor);
    // Keeps the reciprocal finite when the end is not beyond the start. The default 60 to 400
    // gives 1 / 340, about 0.0029 per unit.
    const float fogSpan = std::max(settings.fogEnd - settings.fogStart, 1e-3f);
    uniforms.fogParams[0] = settings.fogStart;
    uniforms.fogParams[1] = 1.0f / fogSpan;
    uniforms.fogParams[2] = settings.fog ? 1.0f : 0.0f;
    Copy(uniforms.screen,
         Vector4(float(width), float(height), 1.0f / float(width), 1.0f / float(height)));
    Copy(uniforms.skyTop, settings.skyTopColor);
    Copy(uniforms.skyHorizon, settings.skyHorizonColor);
    Copy(uniforms.skyGround, Vector4(Vector3(settings.skyGroundColor), settings.sunGlow));
    if (shadowsOn) FitShadow(camera, *sun, aspect);

    DrawList::Inputs inputs;
    inputs.scene = &scene;
    inputs.cameraPlanes = CalculateFrustumPlanes(viewProjection);
    inputs.cameraPosition = eye;
    inputs.cameraForward = rotation * Vec3::forward;
    inputs.shadows = shadowsOn;
    if (shadowsOn) inputs.shadowPlanes = CalculateFrustumPlanes(lightMatrix);
    // Outlines keep their proportion to the picture: the scale is 1 at 1920 pixels of height and
    // 0.5 at 960.
    inputs.outlineScale = float(height) / 1920.0f;
    inputs.frame = frame;
    inputs.batching = options.batching;
    drawList.Build(inputs, cache);
    particles.Build(&scene,
                    {eye, rotation * Vec3::right, rotation * Vec3::up, inputs.cameraForward});

    view = FrameView{viewProjection, eye, width, height, true};
    stats.visibleRenderers = drawList.visibleRenderers;
    stats.particles = particles.ParticleCount();
    return true;
}

// Runs after SetUpFrame and before the first pass, as the passes draw from these buffers.
void Renderer::State::UploadStreams() {
    glBindBuffer(GL_UNIFORM_BUFFER, frameUniforms);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &uniforms);
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderLibrary::kFrameBlockBinding, frameUniforms);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A new store each frame, so the driver need not wait for draws still reading the last one.
    // Batches find their part through instanceOffset.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(drawList.instances.size() * sizeof(float)),
                 drawList.instances.data(), GL_STREAM_DRAW);
    StreamGeometry(mergedVao, mergedVertices, drawList.mergedVertices, drawList.mergedIndices);
    StreamGeometry(shadowVao, shadowVertices, drawList.shadowVertices, drawList.shadowIndices);
    glBindVertexArray(0);
    // Meshes without colours read this; merged geometry reads identity and white.
    glVertexAttrib4f(kVertexColor, 1.0f, 1.0f, 1.0f, 1.0f);
}

// [SECTION] Passes

/// Sets the constant instance attributes that merged geometry (already in world space) reads.
static void UseIdentityInstance() {
    // An attribute whose array is disabled reads one constant value for all vertices. mergedVao
    // and shadowVao leave the model and tint arrays disabled, so these values apply: one column of
    // the identity per step, such as (0, 0, 1, 0) for column 2.
    for (GLuint column = 0; column < 4; ++column) {
        Vector4 axis(0.0f);
        axis[int(column)] = 1.0f;
        glVertexAttrib4fv(kModel0 + column, &axis[0]);
    }
    glVertexAttrib4f(kTint, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Draws from the sun into the shadow map's own framebuffer, so the caller must bind the frame
// target afterwards. Its share of the draw calls is the running counter's growth.
void Renderer::State::ShadowPass() {
    const int before = gl::DrawCalls();
    shadowMap.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so lit surfaces do
    // not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shaders.Shadow());
    glUniformMatrix4fv(lightViewProjection, 1, GL_FALSE, &lightMatrix[0][0]);
    for (const Batch& batch : drawList.shadow) {
        // A batch with a mesh is drawn as instances; one without lies in the merged shadow arrays,
        // already in world space.
        if (batch.mesh) {
            glBindVertexArray(batch.mesh->vao);
            // The array buffer binding is not part of the vertex array, so it is set before the
            // instance attributes are pointed into it. They are pointed anew for each batch
            // because ES 3.0 draws have no base instance.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            GpuCache::BindInstanceAttributes(batch.instanceOffset);
            // firstIndex counts indices but GL wants bytes: index 300 starts at byte 1200.
            gl::DrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                                      Offset(batch.firstIndex * sizeof(uint32_t)), batch.instances);
        } else {
            glBindVertexArray(shadowVao);
            UseIdentityInstance();
            gl::DrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                             Offset(batch.firstIndex * sizeof(uint32_t)));
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    stats.shadowDrawCalls = gl::DrawCalls() - before;
}

// Neither tests nor writes depth, so the cleared depth stays in place for the surfaces. No
// attribute is bound; the vertex shader has only the vertex number to go by.
void Renderer::State::SkyPass() {
    glDisable(GL_CULL_FACE);  // the screen-covering triangle winds counter-clockwise
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(shaders.Sky());
    glBindVertexArray(emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// One loop for both lists. Transparent surfaces still test depth, so opaque ones hide them, but do
// not write it, so they do not hide each other; the order of the list decides how they blend.
void Renderer::State::SurfacePass(const std::vector<Batch>& batches, bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kShadowMapUnit);
    // Without shadows the unit is emptied, so no map from an earlier frame stays bound.
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowMap.DepthTexture() : 0);
    // 0 is no valid program, so the first usable batch always sets its own; after that only a
    // change of program costs a call.
    GLuint current = 0;
    for (const Batch& batch : batches) {
        const SurfaceProgram& program = shaders.Surface(batch.flags);
        // A variant that did not build loses its batches, while the rest of the frame is drawn.
        if (!program.program) continue;
        if (program.program != current) {
            glUseProgram(program.program);
            current = program.program;
        }
        const Material& material = *batch.material;
        if (batch.flags & kTextured) {
            // The shadow unit was left active above; without this switch the texture would take
            // the shadow map's place.
            glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kMainTextureUnit);
            glBindTexture(GL_TEXTURE_2D, cache.Texture(material.mainTexture));
        }
        // Uniform values stay with the program, and several materials can share one, so they are
        // set again for each batch.
        glUniform4f(program.textureTransform, material.textureScale.x, material.textureScale.y,
                    material.textureOffset.x, material.textureOffset.y);
        glUniform4f(program.emission, material.emission.r, material.emission.g, material.emission.b,
                    0.0f);
        if (material.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        if (transparent) {
            if (material.blendMode == BlendMode::Additive) {
                // Adds the colour times its alpha and leaves the target's alpha alone: 0.8 at
                // alpha 0.5 over 0.3 gives 0.7.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                // Ordinary blending: 0.8 at alpha 0.5 over 0.4 gives 0.6. Alpha has factors of its
                // own, so an opaque target stays opaque: 0.5 + 1 * 0.5 = 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        if (batch.mesh) {
            glBindVertexArray(batch.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            GpuCache::BindInstanceAttributes(batch.instanceOffset);
            gl::DrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                                      Offset(batch.firstIndex * sizeof(uint32_t)), batch.instances);
            // A single instance takes the same path but does not count as instancing.
            if (batch.instances > 1) ++stats.instancedDraws;
        } else {
            glBindVertexArray(mergedVao);
            UseIdentityInstance();
            gl::DrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                             Offset(batch.firstIndex * sizeof(uint32_t)));
            ++stats.mergedDraws;
        }
    }
    // The last batch may have been double-sided or transparent. Later passes and the next clear
    // expect culling and depth writes on.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Runs after the opaque surfaces, whose depth hides the hull's inside, and before the transparent
// ones. Each batch must carry a mesh, as outlines have no merged form.
void Renderer::State::OutlinePass() {
    if (drawList.outlines.empty()) return;
    // The inverted hull: only the back faces of the pushed-out mesh, so the
    // object covers all of it but a rim.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glUseProgram(shaders.Outline());
    for (const Batch& batch : drawList.outlines) {
        glUniform1f(shaders.OutlineWidth(), batch.outlineWidth);
        glBindVertexArray(batch.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        GpuCache::BindInstanceAttributes(batch.instanceOffset);
        gl::DrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                                  Offset(batch.firstIndex * sizeof(uint32_t)), batch.instances);
    }
    // SurfacePass turns culling on and off but never chooses the face, so it depends on this being
    // put back.
    glCullFace(GL_BACK);
    glBindVertexArray(0);
}

void Renderer::RenderScene(const Scene& scene, int width, int height) {
    State& s = *_state;
    gl::ResetDrawCalls();
    // Cleared before anything can fail, so a frame that is given up reports zeros.
    s.stats = RenderStats{};
    ++s.frame;
    std::string error;
    // A minimised window may report 0; at least 1 keeps the aspect and the reciprocals in the
    // uniforms finite.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // If the GL objects or the target cannot be had, nothing is drawn and View keeps the previous
    // frame's values.
    if (!s.EnsureGl(&error) || !s.target.Ensure(width, height, s.options.msaaSamples, &error))
        return;
    glFrontFace(GL_CW);  // the engine's front faces wind clockwise
    glCullFace(GL_BACK);
    // Scissor and colour mask limit glClear as well as draws, so whatever was left set between
    // frames is undone first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const Camera* camera = Camera::main();
    // The main camera may belong to another scene; it then counts as having none.
    if (camera && &camera->gameObject().GetScene() != &scene) camera = nullptr;
    if (!camera) {
        // Nothing to look through: the sky's horizon colour under the interface.
        s.view = FrameView{Matrix4(1.0f), Vector3(0.0f), width, height, false};
        s.target.Bind();
        const Color horizon = RenderSettings::Current().skyHorizonColor;
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        s.SetUpFrame(scene, *camera, width, height);
        // Before ShadowPass, which already draws from the instance and merged shadow buffers.
        s.UploadStreams();
        if (s.shadowsOn) s.ShadowPass();
        s.target.Bind();
        const Color background = camera->backgroundColor;
        glClearColor(background.r, background.g, background.b, 1.0f);
        // glClear obeys the depth mask; with it off the old depths would remain.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (camera->clearFlags == CameraClearFlags::Sky) s.SkyPass();
        // Opaque surfaces lay down the depth that outlines, transparent surfaces and particles are
        // then drawn against.
        s.SurfacePass(s.drawList.opaque, false);
        s.OutlinePass();
        s.SurfacePass(s.drawList.transparent, true);
        s.particles.Draw(s.shaders, s.cache);
    }
    // Ready for the interface.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    // Read before the host draws the interface, so its draws are not counted.
    s.stats.drawCalls = gl::DrawCalls();
    if (s.frame % 120 == 0) s.cache.Collect();
}

// [SECTION] Frame end

void Renderer::Present(int windowWidth, int windowHeight) {
    State& s = *_state;
    // The width is 0 until a target exists, so a call before the first frame does nothing.
    if (!s.target.Width()) return;
    // The multisampled picture must be resolved before it can be copied out or read back by
    // ReadFrame.
    s.target.Resolve();
    s.target.Present(std::max(windowWidth, 1), std::max(windowHeight, 1));
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    return _state->target.Read(rgba, width, height);
}

// Blocks the calling thread until the GPU is done, so it does not belong in an ordinary frame.
void Renderer::Finish() const {
    glFinish();
}

}  // namespace engine
