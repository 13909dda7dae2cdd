/*
 * Averages frame timings into two figures and draws them as text on a dark panel with plain GL
 * calls. AddFrame collects the samples, Text formats the last finished averages, and Draw turns
 * that text into coloured quads placed by Place. The GL objects are made by EnsureGl on the first
 * visible Draw, so a hidden overlay creates none. A nonzero _program stands for the whole set of
 * GL objects: the destructor, Abandon and EnsureGl rely on it.
 */
#include "platform/host/dev_overlay_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/gl_internal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Maps pixels to clip space and flips y, since pixel rows count downwards. On a screen 800 wide, x
// = 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top-left corner
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// The layout stb_easy_font writes: x, y, z, colour.
struct FontVertex {
    // The order and sizes must match what the font writer emits: 12 bytes of floats, then 4 of
    // colour. EnsureGl's attribute offsets rest on the same layout.
    float x, y, z;
    uint8_t color[4];
};

constexpr double kAveragingSeconds = 0.5;
// The panel's top edge, as a share of the screen's height.
constexpr float kPanelTop = 0.52f;

}  // namespace

DevOverlay::~DevOverlay() {
    if (!_program) return;
    glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
}

// With _program at zero the destructor deletes nothing, and the next visible Draw builds a new
// set.
void DevOverlay::Abandon() {
    _program = _vao = _vertexBuffer = _indexBuffer = 0;
}

void DevOverlay::AddFrame(double intervalSeconds, double workSeconds) {
    _windowSeconds += intervalSeconds;
    _windowWork += workSeconds;
    ++_windowFrames;
    // Until the window is full the previous figures stand, zeros at first. Four frames of 0.125 s
    // with 0.02 s of work in total give 4 / 0.5 = 8 FPS and 5.0 ms.
    if (_windowSeconds < kAveragingSeconds) return;
    _fps = double(_windowFrames) / _windowSeconds;
    _frameMs = _windowWork / double(_windowFrames) * 1000.0;
    _windowSeconds = _windowWork = 0.0;
    _windowFrames = 0;
}

std::string DevOverlay::Text(int drawCalls) const {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f FPS  %.1f MS\n%d DRAW CALLS", _fps, _frameMs, drawCalls);
    return text;
}

DevOverlay::Panel DevOverlay::Place(int width, int height) {
    // The font is 7 pixels high at scale 1; it grows with the screen's width
    // (the interface's own reference), so a tall phone gets no wider panel.
    return {0.0f, std::floor(float(height) * kPanelTop), std::max(2.0f, float(width) / 400.0f)};
}

bool DevOverlay::EnsureGl() {
    if (_program) return true;
    std::string error;
    // A failed build leaves _program at zero, so the next visible Draw tries again.
    _program = gl::BuildProgram("overlay", kVertex, kFragment, "", &error);
    if (!_program) return false;
    _screenUniform = glGetUniformLocation(_program, "uScreen");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    // Takes x and y only; the stride skips z.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FontVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FontVertex),
                          reinterpret_cast<void*>(12));
    // The vertex array object records this binding, so binding _vao in Draw brings the index
    // buffer back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    return true;
}

int DevOverlay::Draw(int width, int height, int drawCalls) {
    if (!_visible || width <= 0 || height <= 0 || !EnsureGl()) return 0;
    std::string text = Text(drawCalls);
    const Panel panel = Place(width, height);
    const float scale = panel.scale;
    const float margin = 6.0f;
    std::vector<FontVertex> vertices;
    {
        // A dark panel behind the text.
        const float w = float(stb_easy_font_width(text.data())) * scale + margin * 2.0f;
        const float h = float(stb_easy_font_height(text.data())) * scale + margin * 2.0f;
        const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (const auto& corner : corners) {
            vertices.push_back({panel.x + corner[0], panel.y + corner[1], 0.0f, {0, 0, 0, 150}});
        }
    }
    // Room grows with the text: 30 characters give 9000 / 16 + 64 = 626 vertices.
    std::vector<FontVertex> glyphs(text.size() * 300 / sizeof(FontVertex) + 64);
    unsigned char white[4] = {255, 255, 255, 255};
    const int quads = stb_easy_font_print(0.0f, 0.0f, text.data(), white, glyphs.data(),
                                          int(glyphs.size() * sizeof(FontVertex)));
    for (int i = 0; i < quads * 4; ++i) {
        FontVertex vertex = glyphs[size_t(i)];
        vertex.x = panel.x + vertex.x * scale + margin;
        vertex.y = panel.y + vertex.y * scale + margin;
        vertices.push_back(vertex);
    }
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q < uint32_t(vertices.size() / 4); ++q) {
        const uint32_t b = q * 4;
        // Two triangles per quad; the second quad gives 4, 5, 6 and 4, 6, 7. The panel's quad
        // comes first, so the text blends over it.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glUseProgram(_program);
    glUniform2f(_screenUniform, float(width), float(height));
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(FontVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    // The y flip makes the panel's corners run clockwise on screen, which default culling would
    // drop as back faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine
