#pragma once
// Camera: a perspective view of the scene from its object's transform,
// looking along the object's forward (+z) axis with its up (+y) axis up.
// The engine's coordinates are left-handed; the conversion to GL's clip space
// happens in the projection matrix and nowhere else.
//
// Screen points are in pixels from the bottom-left corner of the screen, with
// z the distance in world units in front of the camera (along its forward axis).

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/frustum.h"
#include "platform/render/ray.h"

namespace engine {

enum class CameraClearFlags { Sky, SolidColor };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees (see portraitAspect)
    /// The narrowest screen (width / height) that `fieldOfView` is the vertical
    /// field of view of. A narrower screen keeps the horizontal field of view
    /// it gives there, and sees more above and below instead of less to the
    /// sides: a 9:20 phone sees what a 9:16 one sees across. 0: always vertical.
    float portraitAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Sky: the scene's sky gradient (RenderSettings); SolidColor: backgroundColor.
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor = Colors::FromBytes(49, 77, 121);

    void OnEnable() override;
    void OnDisable() override;

    /// The enabled camera tagged "MainCamera" (the first enabled camera when
    /// none is tagged), or null.
    static Camera* main();
    /// Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // [SECTION] Screen
    int pixelWidth() const;   // Screen::width()
    int pixelHeight() const;  // Screen::height()
    float aspect() const;
    /// The vertical field of view, in degrees, on a screen of `aspectRatio`.
    float VerticalFieldOfView(float aspectRatio) const;

    // [SECTION] Matrices
    /// World to camera space (left-handed, +z forward).
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to GL clip space for a given width / height.
    Matrix4 ProjectionMatrix(float aspectRatio) const;
    Matrix4 projectionMatrix() const { return ProjectionMatrix(aspect()); }
    Matrix4 ViewProjectionMatrix(float aspectRatio) const;

    // [SECTION] Conversions
    /// Pixels from the bottom-left corner; z = distance in front of the camera
    /// (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// x, y in 0–1 from the bottom-left corner; z as above.
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    /// The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// The six planes of the view volume (see CalculateFrustumPlanes).
    FrustumPlanes GetFrustumPlanes() const;

private:
    Vector3 ViewDirection(float viewportX, float viewportY) const;  // camera space, z = 1
};

}  // namespace engine
