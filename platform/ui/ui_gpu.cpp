/*
 * Draws the UI meshes with one shader program and one set of streamed buffers. Draw builds the GL
 * objects on first use through Prepare, sets the blend and depth state, and runs DrawMesh for the
 * world mesh and then the screen mesh, both through the same buffers. Draw and Prepare need a
 * current GL context. Release drops everything, and the next Draw with something to show builds it
 * again.
 */
#include "platform/ui/ui_gpu.h"

#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/render/gl_internal.h"
#include "platform/render/gpu_cache_internal.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_render.h"

namespace engine {
namespace {

// The w of aShape carries the shade number as a float; it is rounded to an int and passed flat, so
// the vertices of one triangle must agree on it.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
flat out int vShade;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape.xyz;
    vShade = int(aShape.w + 0.5);
}
)";

// Shades: 0 sprite, 1 distance-field glyph (edge value in shape.x), 2 sprite
// in a rounded rectangle (half size in shape.xy, corner radius in shape.z).
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
flat in int vShade;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (vShade == 1) {
        float field = texture(uGlyphs, vUv).a;
        float soft = max(fwidth(field) * 0.7, 1.0 / 255.0);
        color.a *= smoothstep(vShape.x - soft, vShape.x + soft, field);
    } else {
        color *= texture(uTexture, vUv);
        if (vShade == 2) {
            vec2 q = abs(vLocal) - (vShape.xy - vShape.z);
            float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
            float width = max(fwidth(distance), 1e-4);
            color.a *= clamp(0.5 - distance / width, 0.0, 1.0);
        }
    }
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

}  // namespace

// Holds everything tied to one GL context, so Release can reset it all by putting a new State in
// its place.
struct UiGpu::State {
    bool ready = false;
    bool failed = false;  // the shader did not build: draw nothing, say it once
    GLuint program = 0;
    GLint matrixLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    render::GpuCache textures;  // the renderer's uploads from the CPU copies

    bool Prepare();
    int DrawMesh(const UiMesh& mesh, const Matrix4& matrix);
    void DeleteAll();
};

bool UiGpu::State::Prepare() {
    if (ready) return true;
    if (failed) return false;
    std::string error;
    program = gl::BuildProgram("UI", kVertexShader, kFragmentShader, "", &error);
    if (!program) {
        Log::Error("UI pass disabled: " + error);
        // Remembered so that later frames return at once instead of building and logging again;
        // Release clears it along with the rest of the state.
        failed = true;
        return false;
    }
    matrixLocation = glGetUniformLocation(program, "uMatrix");
    glUseProgram(program);
    // Sampler units are stored in the program, so setting them once is enough. DrawMesh must bind
    // sprites to unit 0 and glyph atlases to unit 1 to match.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array records this index buffer binding, and each attribute records the vertex
    // buffer bound when its pointer is set, so both buffers are bound before the attributes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    auto attribute = [&](GLuint index, GLint components, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // Attribute 4 reads four floats starting at shape, so shade must follow it without a gap.
    static_assert(offsetof(UiVertex, shade) == offsetof(UiVertex, shape) + sizeof(Vector3));
    attribute(0, 3, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 2, offsetof(UiVertex, local));
    attribute(4, 4, offsetof(UiVertex, shape));  // shape and shade together
    glBindVertexArray(0);
    ready = true;
    return true;
}

int UiGpu::State::DrawMesh(const UiMesh& mesh, const Matrix4& matrix) {
    if (mesh.Empty()) return 0;
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    // The vertex array does not restore this binding, so it is set again before the upload. The
    // index upload goes to the buffer that Draw has bound.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replaces the whole store for each mesh. The screen mesh can reuse the buffer because GL
    // carries out the world mesh's earlier draw calls with the data they were issued with.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(UiVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const UiMesh::Batch& batch : mesh.Batches()) {
        if (batch.indexCount == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        // White stands in for a missing texture: multiplying by it leaves the vertex colour
        // unchanged.
        glBindTexture(GL_TEXTURE_2D, textures.Texture(batch.texture ? batch.texture : UiMesh::White()));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures.Texture(batch.glyphs ? batch.glyphs : UiMesh::White()));
        // The last argument is a byte offset into the index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

void UiGpu::State::DeleteAll() {
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (program) glDeleteProgram(program);
}

UiGpu::UiGpu() : _state(std::make_unique<State>()) {}
UiGpu::~UiGpu() = default;  // hosts Release while their context is current

int UiGpu::Draw(const UiMesh& world, const UiMesh& screen, const UiFrame& frame) {
    if (world.Empty() && screen.Empty()) return 0;
    State& s = *_state;
    if (!s.Prepare()) return 0;
    s.textures.Collect();
    glViewport(0, 0, frame.width, frame.height);
    glUseProgram(s.program);
    glBindVertexArray(s.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glEnable(GL_BLEND);
    // The shader already multiplies rgb by alpha, so the source factor is one. White at alpha 0.5
    // over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shaped rectangles wind clockwise with y up, which GL's default culling would drop.
    glDisable(GL_CULL_FACE);
    int calls = 0;
    if (!world.Empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // World UI is hidden by nearer scene geometry but writes no depth, so the transparent
        // parts of one quad cannot cut holes in the next.
        glDepthMask(GL_FALSE);
        calls += s.DrawMesh(world, frame.viewProjection);
    }
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with the origin at the bottom left and y up. The wide depth range
    // keeps elements with a z offset from being clipped.
    const Matrix4 pixels = glm::ortho(0.0f, float(frame.width), 0.0f, float(frame.height), -10000.0f, 10000.0f);
    calls += s.DrawMesh(screen, pixels);
    // glClear obeys the depth mask too, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

void UiGpu::Release(bool contextLost) {
    // A lost context took its objects with it, so nothing is deleted, only forgotten. Otherwise
    // the context must be current for the delete calls.
    if (contextLost) {
        _state->textures.Abandon();
    } else if (_state->ready) {
        _state->DeleteAll();
    }
    _state = std::make_unique<State>();  // the cache frees what it still holds
}

}  // namespace engine
