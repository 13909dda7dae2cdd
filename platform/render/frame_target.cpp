/*
 * Keeps the off-screen image a frame is drawn into and the depth map for shadows, both as GL
 * objects rebuilt when their size changes. For a frame, Ensure comes first, then Bind and drawing,
 * then Resolve, after which Present copies the image to the window and Read copies it to memory.
 * With multisampling, drawing goes to separate renderbuffers and Resolve blits them into the
 * texture; without it, drawing lands in the texture directly. A GL object name of 0 means "not
 * created" throughout, which lets partial or abandoned targets be deleted again.
 */
#include <algorithm>

#include "platform/render/frame_target_internal.h"

namespace engine::render {

FrameTarget::~FrameTarget() {
    Release();
}

// Needs the owning context to be current. GL ignores the name 0 in deletes, so this also works
// when only some of the objects exist.
void FrameTarget::Release() {
    const GLuint framebuffers[] = {_drawFramebuffer, _resolvedFramebuffer};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint renderbuffers[] = {_drawColor, _depth};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &_resolvedColor);
    Abandon();
}

// With every name at 0, the destructor deletes nothing, the next Ensure builds from scratch, and
// Read reports no frame.
void FrameTarget::Abandon() {
    _drawFramebuffer = _drawColor = _depth = _resolvedFramebuffer = _resolvedColor = 0;
    _width = _height = _samples = 0;
    _hasFrame = false;
}

bool FrameTarget::Ensure(int width, int height, int samples, std::string* error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The clamped count is what gets stored and compared, so asking for 8 where the limit is 4
    // stores 4, and asking for 8 again still matches and keeps the target.
    samples = std::clamp(samples, 0, int(maxSamples));
    if (samples == 1) samples = 0;
    if (_resolvedFramebuffer && width == _width && height == _height && samples == _samples) {
        return true;
    }
    // glTexStorage2D storage can't be resized, so a change of size or samples means new objects.
    // This also drops the kept frame: Read fails until the next Resolve.
    Release();
    _width = width;
    _height = height;
    _samples = samples;

    glGenTextures(1, &_resolvedColor);
    glBindTexture(GL_TEXTURE_2D, _resolvedColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &_resolvedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolvedColor, 0);

    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glGenRenderbuffers(1, &_drawColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _drawColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenFramebuffers(1, &_drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _drawColor);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    // Attaches to whichever framebuffer was bound last: the multisampled one if it was just
    // created, otherwise the resolved one, which then receives the drawing itself.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "the frame target is incomplete (status " + std::to_string(status) + ")";
        // Resets the names and sizes too, so a later Ensure with the same arguments tries again.
        Release();
        return false;
    }
    return true;
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer ? _drawFramebuffer : _resolvedFramebuffer);
    glViewport(0, 0, _width, _height);
}

void FrameTarget::Resolve() const {
    if (_drawFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFramebuffer);
        // A multisample resolve requires identical source and destination rectangles and matching
        // colour formats, hence the same size and GL_RGBA8 on both sides.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Set even when there was nothing to blit, since the drawing is then already in the kept
    // texture.
    _hasFrame = true;
}

void FrameTarget::Present(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; a window of another size gets the image stretched to fill
    // it, with linear filtering.
    const bool sameSize = width == _width && height == _height;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTarget::Read(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // On false, the output arguments are left as they were.
    if (!_hasFrame || !_resolvedFramebuffer) return false;
    width = _width;
    height = _height;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
    // Rows must follow each other without padding to match rowBytes. At an alignment of 8, a width
    // of 3 would take 16 bytes per row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are reversed: with a height of 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.data() + size_t(height - 1 - y) * rowBytes, rowBytes,
                    rgba.data() + size_t(y) * rowBytes);
    }
    return true;
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depthTexture);
}

void ShadowMap::Abandon() {
    _framebuffer = _depthTexture = 0;
    _size = 0;
}

bool ShadowMap::Ensure(int size) {
    if (_framebuffer && size == _size) return true;
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depthTexture);
    _size = size;
    glGenTextures(1, &_depthTexture);
    glBindTexture(GL_TEXTURE_2D, _depthTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a comparison instead of the depth: a reference of 0.4 against a
    // stored 0.5 passes (1), 0.6 fails (0). GL ES 3.0 allows linear filtering of a depth texture
    // only in this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
    // The framebuffer has depth alone, so colour output and reads are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    // glClear obeys the depth mask; if an earlier pass had left depth writes off, the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::render
