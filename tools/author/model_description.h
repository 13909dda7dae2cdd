#pragma once
// A procedural model as the builder sees it: the flat list of primitive parts
// left once groups, mirrors and included models of a .model.json file have
// been resolved (docs/models.md describes the file format). Every part carries
// its full transform into model space and its final colours.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math.h"

namespace author {

// [SECTION] Primitive shapes, in their own space, centred on the origin unless noted.

struct BoxShape {
    glm::vec3 size{1.0f};
};

/// A box whose edges and corners are cut by `bevel` metres.
struct BevelBoxShape {
    glm::vec3 size{1.0f};
    float bevel = 0.1f;
};

/// An N-sided prism along y, from -height/2 to +height/2; a frustum when the
/// radii differ, a cone when radiusTop is 0. Radii reach the corners, or the
/// middles of the sides when `faceRadius` is set.
struct CylinderShape {
    float radiusBottom = 0.5f;
    float radiusTop = 0.5f;
    float height = 1.0f;
    int sides = 8;
    bool faceRadius = false;
};

/// An icosphere (`subdivisions` >= 0) or, when `rings` > 0, a UV sphere.
struct SphereShape {
    float radius = 0.5f;
    int subdivisions = 1;
    int segments = 0;
    int rings = 0;
};

/// A ramp: full height at the back (-z), sloping down to the front edge (+z).
struct WedgeShape {
    glm::vec3 size{1.0f};
};

/// A ring around y; an `arc` below 360 degrees starts at +x, turns towards +z
/// and is capped at both ends.
struct TorusShape {
    float radius = 1.0f;
    float tubeRadius = 0.25f;
    int sides = 12;
    int tubeSides = 6;
    float arc = 360.0f;
};

/// A simple polygon in the xy plane extruded along z from -depth/2 to +depth/2.
/// Side face i runs from point i to point i+1.
struct ExtrudeShape {
    std::vector<glm::vec2> points;
    float depth = 1.0f;
};

/// A profile of (radius, y) points turned around y. Side band i runs from
/// point i to point i+1; ends off the axis are capped. A `loop` profile is a
/// closed outline (band n-1 closes it) and makes a ring with no caps.
struct LatheShape {
    std::vector<glm::vec2> points;
    int sides = 8;
    bool faceRadius = false;
    bool loop = false;
};

using Shape = std::variant<BoxShape, BevelBoxShape, CylinderShape, SphereShape, WedgeShape,
                           TorusShape, ExtrudeShape, LatheShape>;

// [SECTION] The resolved model

struct ModelPart {
    /// Where the part was written, for messages: `parts[2] "hull" (box)`, with the
    /// path through groups, includes and mirrors.
    std::string label;
    Shape shape;
    glm::mat4 transform{1.0f};  // shape space to model space
    engine::Color color{1.0f};
    /// Colours of side faces by segment (extrude edges, lathe bands); shorter
    /// lists leave the remaining segments in `color`.
    std::vector<engine::Color> segmentColors;
    /// Faces whose model-space normal is within `topAngle` of up take this colour.
    std::optional<engine::Color> topColor;
    float topAngle = 60.0f;
    int materialSlot = 0;
};

/// A named point of the model for the prefab author (muzzle, rotor hub, ...).
struct ModelAnchor {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees, engine order
};

struct ModelDescription {
    std::string name;
    std::vector<std::string> materials;  // material slot names = submeshes, in order
    std::vector<ModelPart> parts;
    std::vector<ModelAnchor> anchors;
    /// Declared closed: the mesh must have no open edge and its parts must not touch,
    /// so the fracture tool can break it.
    bool closed = false;
    /// Files the model was made from (itself, included models, the shared palette).
    std::vector<std::filesystem::path> sources;
};

}  // namespace author
