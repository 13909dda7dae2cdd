/*
 * Turns parsed JSON into a Material or a unit primitive mesh. ParseMaterial and ParsePrimitive
 * check that they got an object, compare its keys with a fixed list, then walk its entries and
 * pass the values to the Require helpers. A helper returns a checked value or throws a
 * ContentError that starts with the key. ReadColor and ReadHexColor report failure by returning
 * false instead, and RequireColor turns that into an error. No state outlives a call, so a throw
 * leaves the caller with no half-filled result.
 */
#include "platform/render/render_files.h"

#include <cstdio>
#include <cstdlib>

#include "platform/content/content_json.h"
#include "platform/content/mesh_file.h"
#include "platform/render/primitive_mesh.h"

namespace engine {
namespace {

// Being noreturn lets RequireName end in this call without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw ContentError(where + ": " + problem);
}

/// A limit as messages show it: "0", "0.5", "1000000".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// `out` is written only after each pair has parsed, so a false result leaves it as it was.
bool ReadHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 255 because the seven-character form has no fourth pair: "#FFD21F" gives
    // 255, 210, 31 and keeps 255.
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair(text.substr(1 + i * 2, 2));
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) return false;
        channels[i] = int(value);
    }
    out = Colors::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Color RequireColor(const Json& value, const std::string& where) {
    Color color;
    if (!ReadColor(value, color))
        Fail(where, "expected a colour (\"#RRGGBB\" or [r, g, b(, a)] in 0-1)");
    return color;
}

bool RequireBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where, "expected true or false");
    return value.get<bool>();
}

float RequireNumber(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    // Checked before get<float>, which narrows the stored double without a range check of its own.
    if (!FitsFloat(value)) Fail(where, "number out of range for a float");
    return value.get<float>();
}

float RequireNumber(const Json& value, const std::string& where, float lowest, float highest) {
    const float number = RequireNumber(value, where);
    // Both limits are allowed. The negated form also turns away NaN, for which each comparison is
    // false.
    if (!(number >= lowest && number <= highest)) {
        Fail(where, "expected a number from " + Number(lowest) + " to " + Number(highest));
    }
    return number;
}

/// A whole number from `lowest` to `highest`.
int64_t RequireInt(const Json& value, const std::string& where, int64_t lowest, int64_t highest) {
    bool inRange = false;
    // Must come first: is_number_integer is true for unsigned values too, and one above INT64_MAX
    // would wrap when read as int64_t. A number written as 8.0 is neither kind and fails.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // A lowest of -1 cast to uint64_t would become the largest value and refuse everything
        // below it, so a lower limit of 0 or less skips that test. `highest` must not be negative,
        // for the same reason.
        inRange = number <= uint64_t(highest) && (lowest <= 0 || number >= uint64_t(lowest));
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        inRange = number >= lowest && number <= highest;
    }
    if (!inRange) {
        Fail(where, "expected a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest));
    }
    return value.get<int64_t>();
}

template <int N>
glm::vec<N, float> RequireVector(const Json& value, const std::string& where) {
    glm::vec<N, float> out(0.0f);
    if (!value.is_array() || value.size() != size_t(N)) {
        Fail(where, "expected an array of " + std::to_string(N) + " numbers");
    }
    // An element that fails is reported under the key of the whole array, without its index.
    for (int i = 0; i < N; ++i) out[i] = RequireNumber(value[size_t(i)], where);
    return out;
}

// Matching is exact, including case. The table is taken by reference so that N is deduced from it.
template <class E, size_t N>
E RequireName(const Json& value, const std::string& where,
              const std::pair<const char*, E> (&names)[N]) {
    std::string known;
    if (value.is_string()) {
        for (const auto& [name, e] : names) {
            if (value.get<std::string>() == name) return e;
        }
    }
    // Reached for a non-string as well as for an unlisted name. With kRenderModes the list reads
    // "Opaque, Transparent", in table order.
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    Fail(where, "expected one of " + known);
}

// EnumTraits in render_codecs.h spells the same names for component fields, but RequireName reads
// only these tables: a new mode must be added to both to work in both.
constexpr std::pair<const char*, RenderMode> kRenderModes[] = {
    {"Opaque", RenderMode::Opaque}, {"Transparent", RenderMode::Transparent}};
constexpr std::pair<const char*, BlendMode> kBlendModes[] = {{"Alpha", BlendMode::Alpha},
                                                             {"Additive", BlendMode::Additive}};
constexpr std::pair<const char*, PrimitiveShape> kShapes[] = {
    {"Box", PrimitiveShape::Box},           {"Sphere", PrimitiveShape::Sphere},
    {"Cylinder", PrimitiveShape::Cylinder}, {"Cone", PrimitiveShape::Cone},
    {"Wedge", PrimitiveShape::Wedge},       {"Plane", PrimitiveShape::Plane}};

}  // namespace

bool ReadColor(const Json& value, Color& out) {
    if (value.is_string()) return ReadHexColor(value.get<std::string>(), out);
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    // Three channels leave alpha at 1, so the colour is opaque.
    Color color(1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const double channel = value[i].get<double>();
        // Tested as a double, before narrowing: 1.00000000001 is refused here, though as a float
        // it would round to 1.
        if (!(channel >= 0.0 && channel <= 1.0)) return false;
        color[int(i)] = float(channel);
    }
    out = color;
    return true;
}

Material ParseMaterial(const Json& json,
                       const std::function<TexturePtr(std::string_view)>& loadTexture) {
    if (!json.is_object()) throw ContentError("expected a JSON object");
    // Runs before the loop, so a misspelt key is reported before any texture is loaded. Each key
    // in this list needs its own branch below; without one it would be accepted and ignored.
    const std::string unknown = FirstUnknownKey(
        json, {"color", "texture", "textureScale", "textureOffset", "emission", "lit",
               "vertexColor", "doubleSided", "renderMode", "blendMode", "renderQueue"});
    if (!unknown.empty()) Fail(Excerpt(unknown), "unknown key");
    // Keys absent from the file keep the defaults of Material.
    Material material;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "color") material.color = RequireColor(value, key);
        if (key == "emission") material.emission = RequireColor(value, key);
        if (key == "textureScale") material.textureScale = RequireVector<2>(value, key);
        if (key == "textureOffset") material.textureOffset = RequireVector<2>(value, key);
        if (key == "lit") material.lit = RequireBool(value, key);
        if (key == "vertexColor") material.vertexColor = RequireBool(value, key);
        if (key == "doubleSided") material.doubleSided = RequireBool(value, key);
        if (key == "renderMode") material.renderMode = RequireName(value, key, kRenderModes);
        if (key == "blendMode") material.blendMode = RequireName(value, key, kBlendModes);
        if (key == "renderQueue") {
            material.renderQueue = int(RequireInt(value, key, -1, Material::kMaxRenderQueue));
        }
        // An explicit null acts like leaving the key out.
        if (key == "texture" && !value.is_null()) {
            if (!value.is_string()) Fail(key, "expected a texture path or null");
            material.mainTexture = loadTexture(value.get<std::string>());
            // Only a null result is handled here; an exception from loadTexture passes through
            // unchanged.
            if (!material.mainTexture) {
                Fail(key, "no texture \"" + Excerpt(value.get<std::string>()) + "\"");
            }
        }
    }
    return material;
}

MeshPtr ParsePrimitive(const Json& json) {
    if (!json.is_object()) throw ContentError("expected a JSON object");
    if (const std::string unknown = FirstUnknownKey(
            json, {"shape", "segments", "subdivisions", "topScale", "jitter", "seed"});
        !unknown.empty()) {
        Fail(Excerpt(unknown), "unknown key");
    }
    // Must precede json["shape"]: on a const object, operator[] with a missing key is undefined
    // behaviour.
    if (!json.contains("shape")) Fail("shape", "missing");
    const PrimitiveShape shape = RequireName(json["shape"], "shape", kShapes);
    PrimitiveOptions options;
    // Options are checked whatever the shape, so a bad "segments" fails even for a Box.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "segments") options.segments = int(RequireInt(it.value(), key, 3, 64));
        // Each step multiplies the faces by four, so the limit of 4 caps a sphere at 20 × 256 =
        // 5120 triangles.
        if (key == "subdivisions") options.subdivisions = int(RequireInt(it.value(), key, 0, 4));
        // A primitive is a unit mesh: its corners must stay where mesh files' do.
        if (key == "topScale") options.topScale = RequireNumber(it.value(), key, 0.0f, kMaxMeshCoordinate);
        if (key == "jitter") options.jitter = RequireNumber(it.value(), key, 0.0f, kMaxMeshCoordinate);
        // RequireInt works in 64 bits, so the full range up to 4294967295 passes before the cast.
        if (key == "seed") options.seed = uint32_t(RequireInt(it.value(), key, 0, UINT32_MAX));
    }
    return CreatePrimitiveMesh(shape, options);
}

}  // namespace engine
