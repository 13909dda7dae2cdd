/*
 * Keeps a sampled world-space path in step with control points authored in local space, by
 * comparing on read instead of being notified on write. Each call of path() checks the points,
 * closed flag, spacing and transform version against the copies kept from the last build, and
 * samples again only when one differs. The public fields can therefore be written directly,
 * without a setter.
 */
#include "platform/path/path_creator.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/path/bezier.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace engine {

RIDGEFIRE_COMPONENT(PathCreator, RF_FIELD(controlPoints), RF_FIELD(isClosed), RF_FIELD(vertexSpacing));

void PathCreator::Awake() {
    const std::string where = "path on \"" + gameObject().Name() + "\": ";
    // An open path uses one anchor more than three points per segment: 8 points make 2 segments,
    // so 7 are used and 1 is reported as ignored.
    const int used = NumSegments() == 0 ? 0 : NumSegments() * 3 + (isClosed ? 0 : 1);
    if (NumPoints() > 0 && used != NumPoints()) {
        Log::Warning(where + std::to_string(NumPoints()) + " control points do not make whole " +
                     (isClosed ? "closed" : "open") + " segments (anchor, handle, handle, anchor, ...); " +
                     std::to_string(NumPoints() - used) + " are ignored");
    }
    // Written as a negation so that NaN is reported too.
    if (!(vertexSpacing > 0.0f)) {
        Log::Warning(where + "vertexSpacing " + std::to_string(vertexSpacing) +
                     " must be above 0; the smallest spacing is used");
    }
}

Vector3 PathCreator::GetPoint(int index) const {
    if (index < 0 || index >= NumPoints()) return Vec3::zero;
    return controlPoints[size_t(index)];
}

void PathCreator::SetPoint(int index, const Vector3& localPosition) {
    if (index < 0 || index >= NumPoints()) return;
    controlPoints[size_t(index)] = localPosition;
}

int PathCreator::NumSegments() const { return Bezier::SegmentCount(NumPoints(), isClosed); }

Vector3 PathCreator::LocalToWorld(const Vector3& localPoint) const {
    return transform().TransformPoint(localPoint);
}

Vector3 PathCreator::WorldToLocal(const Vector3& worldPoint) const {
    return transform().InverseTransformPoint(worldPoint);
}

bool PathCreator::IsBuiltFrom(uint64_t transformVersion) const {
    // The point lists are compared last because that check walks every point; the cheaper tests
    // can end the comparison first.
    return _built && _builtTransformVersion == transformVersion && _builtClosed == isClosed &&
           _builtSpacing == vertexSpacing && _builtPoints == controlPoints;
}

const VertexPath& PathCreator::path() const {
    const Transform& placement = transform();
    if (!IsBuiltFrom(placement.Version())) {
        _path = VertexPath(controlPoints, isClosed, vertexSpacing, placement.LocalToWorldMatrix());
        _builtPoints = controlPoints;
        _builtClosed = isClosed;
        _builtSpacing = vertexSpacing;
        // A version different from this one marks the samples as out of date on the next read.
        _builtTransformVersion = placement.Version();
        _built = true;
    }
    return _path;
}

}  // namespace engine
