/*
 * Registers the camera's authored fields, tracks the enabled cameras and converts between world,
 * viewport and screen space. Points go to the screen through the view and projection matrices,
 * while the way back rebuilds a camera-space direction from the field of view and rotates it into
 * the world. Both ways use the same widened field of view, so they must change together.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/input/screen.h"
#include "platform/reflection.h"

// Must precede the registration below, which instantiates the field codec: the codec accepts names
// only if it sees these traits.
template <>
struct engine::EnumTraits<engine::CameraClearFlags> {
    static constexpr std::pair<const char*, engine::CameraClearFlags> values[] = {
        {"Sky", engine::CameraClearFlags::Sky},
        {"SolidColor", engine::CameraClearFlags::SolidColor},
    };
};

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// Each member's name becomes its key in content files, so renaming a member changes what those
// files must say.
RIDGEFIRE_COMPONENT(Camera, RF_FIELD(fieldOfView), RF_FIELD(portraitAspect),
                    RF_FIELD(nearClipPlane), RF_FIELD(farClipPlane), RF_FIELD(clearFlags),
                    RF_FIELD(backgroundColor));

void Camera::OnEnable() {
    Cameras().push_back(this);
}

// Erasing keeps the others in enabling order, on which main() relies for its choice.
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    const auto& cameras = Cameras();
    for (Camera* camera : cameras) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(std::max(1, pixelHeight()));
}

float Camera::VerticalFieldOfView(float aspectRatio) const {
    if (!(portraitAspect > 0.0f) || aspectRatio >= portraitAspect) return fieldOfView;
    // Scales the half-angle's tangent, since width seen is tangent times aspect. With 60 degrees,
    // portraitAspect 0.5625 and aspect 0.45, 0.577 becomes 0.722, about 71.6 degrees.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * portraitAspect /
                          std::max(aspectRatio, 1e-4f);
    return glm::degrees(2.0f * std::atan(tanHalf));
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's rotation and position (its scale plays no part).
    const Matrix4 rotation = glm::mat4_cast(glm::conjugate(transform().Rotation()));
    // Translation applies to a point first, then the rotation; the conjugate is the inverse for a
    // unit quaternion.
    return glm::translate(rotation, -transform().Position());
}

Matrix4 Camera::ProjectionMatrix(float aspectRatio) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty: near 0.3 with far 0.1 gives far 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspectRatio)),
                                 std::max(aspectRatio, 1e-4f), nearPlane, farPlane);
}

Matrix4 Camera::ViewProjectionMatrix(float aspectRatio) const {
    return ProjectionMatrix(aspectRatio) * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // A point level with the camera has w 0; the small value avoids dividing by zero. Behind the
    // camera w is negative and mirrors x and y, so callers should check z.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    return Vector3(viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z);
}

// Left unnormalised with z = 1, so multiplying by a distance gives depth along the forward axis,
// not length along the ray.
Vector3 Camera::ViewDirection(float viewportX, float viewportY) const {
    const float tanHalf = std::tan(glm::radians(VerticalFieldOfView(aspect())) * 0.5f);
    return Vector3((viewportX * 2.0f - 1.0f) * tanHalf * aspect(),
                   (viewportY * 2.0f - 1.0f) * tanHalf, 1.0f);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector3 local = ViewDirection(screenPoint.x / float(std::max(1, pixelWidth())),
                                        screenPoint.y / float(std::max(1, pixelHeight()))) *
                          screenPoint.z;
    return transform().Position() + transform().Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const Vector3 local = ViewDirection(screenPoint.x / float(std::max(1, pixelWidth())),
                                        screenPoint.y / float(std::max(1, pixelHeight())));
    const Quaternion rotation = transform().Rotation();
    return Ray{transform().Position() + rotation * (local * nearClipPlane),
               glm::normalize(rotation * local)};
}

FrustumPlanes Camera::GetFrustumPlanes() const {
    return CalculateFrustumPlanes(ViewProjectionMatrix(aspect()));
}

}  // namespace engine
