#pragma once
// Where a frame is drawn: a multisampled colour + depth target, resolved into
// a plain colour texture that is kept until the next frame (the screenshot
// source), then copied to the window. Also the sun's shadow map.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl_internal.h"

namespace engine::render {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Makes the target `width` × `height` with up to `samples` samples (0 or 1: none).
    bool Ensure(int width, int height, int samples, std::string* error);
    /// Binds the target for drawing, with the viewport covering it.
    void Bind() const;
    /// Resolves the samples into the kept colour texture.
    void Resolve() const;
    /// Copies the kept frame to the default framebuffer of `width` × `height` pixels.
    void Present(int width, int height) const;
    /// The kept frame, RGBA, top row first. False before the first frame.
    bool Read(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Forgets every GL object without deleting it (their context is gone).
    void Abandon();

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }

private:
    void Release();

    int _width = 0;
    int _height = 0;
    int _samples = 0;
    GLuint _drawFramebuffer = 0;  // multisampled; 0 when drawing straight into the resolved one
    GLuint _drawColor = 0;
    GLuint _depth = 0;
    GLuint _resolvedFramebuffer = 0;
    GLuint _resolvedColor = 0;
    mutable bool _hasFrame = false;
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Ensure(int size);
    /// Binds the map's framebuffer, clears its depth and sets the viewport.
    void BeginPass() const;
    GLuint DepthTexture() const { return _depthTexture; }
    int Size() const { return _size; }
    void Abandon();

private:
    int _size = 0;
    GLuint _framebuffer = 0;
    GLuint _depthTexture = 0;
};

}  // namespace engine::render
