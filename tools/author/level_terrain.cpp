/*
 * Builds a level's height grid and reshapes it for roads and pads. The constructor fills the grid
 * from seeded noise plus the recipe's features, then hands a normalized copy to the probe, which
 * answers the height, slope and bounds queries. The flatten methods read the current ground
 * through the probe, edit the grid and publish it again, so each call builds on the ones before
 * and their order matters. The grid holds metres above the terrain's base, while queries return
 * world heights; the two differ by the origin's y.
 */
#include "tools/author/level_terrain.h"

#include <algorithm>
#include <cmath>

#include "tools/author/segment_distance.h"

namespace author {

using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979f;

/// A lattice value in [-1, 1] for integer cell corners (splitmix64 of the seed and the cell).
float LatticeValue(uint64_t seed, int64_t x, int64_t z, int octave) {
    uint64_t h = seed ^ (uint64_t(x) * 0x9E3779B97F4A7C15ull) ^
                 (uint64_t(z) * 0xC2B2AE3D27D4EB4Full) ^ (uint64_t(octave) * 0x165667B19E3779F9ull);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The top 53 bits fit a double exactly, giving a value in [0, 1) that is then stretched to
    // [-1, 1]; rounding to float can reach the upper end.
    return float(double(h >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope and curvature at both ends, so neighbouring
// noise cells meet without creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

/// 1 at the centre, 0 from t = 1 on, with a smooth shoulder.
float Bump(float t) {
    // Beyond t = 1 the cosine would rise again and raise rings around a feature, hence the cutoff.
    return t >= 1.0f ? 0.0f : 0.5f * (1.0f + std::cos(kPi * t));
}

/// 1 up to `inner`, 0 from `outer` on.
float Falloff(float distance, float inner, float outer) {
    // Both early returns come before the division, so equal radii give a hard edge and never
    // divide by zero.
    if (distance <= inner) return 1.0f;
    if (distance >= outer) return 0.0f;
    const float t = (distance - inner) / (outer - inner);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

}  // namespace

LevelTerrain::LevelTerrain(const TerrainRecipe& recipe, uint64_t seed)
    : _recipe(recipe), _seed(seed) {
    const int n = _recipe.resolution;
    _heights.resize(size_t(n) * size_t(n));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x)
            _heights[size_t(z) * size_t(n) + size_t(x)] = BaseHeight(SamplePoint(x, z));
    }
    _probe = std::make_unique<TerrainProbe>(Origin(), _recipe.size, _recipe.resolution,
                                            NormalizedHeights());
}

LevelTerrain::~LevelTerrain() = default;

engine::Vector3 LevelTerrain::Origin() const {
    // Lowering the base by the recipe's ground puts a grid height equal to that ground at world y
    // = 0.
    return {_recipe.center.x - _recipe.size.x * 0.5f, -_recipe.ground,
            _recipe.center.y - _recipe.size.z * 0.5f};
}

Vector2 LevelTerrain::SamplePoint(int x, int z) const {
    const engine::Vector3 origin = Origin();
    // N samples span N - 1 gaps, so the outer samples lie on the edges: 5 samples over 100 m stand
    // 25 m apart. The resolution must be at least 2.
    const float step = 1.0f / float(_recipe.resolution - 1);
    return {origin.x + float(x) * step * _recipe.size.x,
            origin.z + float(z) * step * _recipe.size.z};
}

float LevelTerrain::Noise(Vector2 point) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    float scale = _recipe.noiseScale;
    for (int octave = 0; octave < _recipe.noiseOctaves; ++octave) {
        const Vector2 p = point / scale;
        // Floor, not a plain cast, keeps cells continuous across zero: -0.3 belongs to cell -1
        // with fraction 0.7, where truncation would give cell 0 and a negative fraction.
        const float fx = std::floor(p.x);
        const float fz = std::floor(p.y);
        const auto ix = int64_t(fx);
        const auto iz = int64_t(fz);
        const float u = Fade(p.x - fx);
        const float v = Fade(p.y - fz);
        const float a = LatticeValue(_seed, ix, iz, octave);
        const float b = LatticeValue(_seed, ix + 1, iz, octave);
        const float c = LatticeValue(_seed, ix, iz + 1, octave);
        const float d = LatticeValue(_seed, ix + 1, iz + 1, octave);
        sum += amplitude * glm::mix(glm::mix(a, b, u), glm::mix(c, d, u), v);
        norm += amplitude;
        amplitude *= 0.5f;
        scale *= 0.5f;
    }
    return sum / norm;
}

float LevelTerrain::BaseHeight(Vector2 point) const {
    float height = _recipe.ground + _recipe.noiseAmplitude * Noise(point);
    for (const TerrainFeature& feature : _recipe.features) {
        switch (feature.kind) {
            case TerrainFeature::Kind::Hill:
                height += feature.height * Bump(glm::length(point - feature.at) / feature.radius);
                break;
            case TerrainFeature::Kind::Plateau:
                // Flat out to 60% of the radius: with radius 50 the full height holds to 30 m and
                // fades to nothing at 50 m.
                height += feature.height * Falloff(glm::length(point - feature.at),
                                                   feature.radius * 0.6f, feature.radius);
                break;
            case TerrainFeature::Kind::Basin:
                height -= feature.height * Bump(glm::length(point - feature.at) / feature.radius);
                break;
            case TerrainFeature::Kind::Ridge: {
                const float distance = DistanceToSegment(point, feature.at, feature.to);
                // Peaks and saddles along the crest, so a ridge reads as mountains.
                const float crest = 0.75f + 0.25f * Noise(point * 2.5f + Vector2(311.0f, 97.0f));
                // The crest factor runs from 0.5 to 1, so a 40 m ridge varies between 20 and 40 m
                // along its top.
                height += feature.height * crest * Bump(distance / feature.radius);
                break;
            }
        }
    }
    // Features add up where they overlap, so the sum can leave the terrain's range. With ground 5
    // and no noise, a basin 8 deep stops at 0.25 instead of -3.
    return std::clamp(height, 0.25f, _recipe.size.y - 0.25f);
}

void LevelTerrain::FlattenRoad(const std::vector<Vector2>& polyline, float width, float blend) {
    if (polyline.size() < 2 || width <= 0.0f) return;
    // The road's height profile: the ground under the road, averaged over 30 m.
    std::vector<float> distance(polyline.size(), 0.0f);
    for (size_t i = 1; i < polyline.size(); ++i) {
        distance[i] = distance[i - 1] + glm::length(polyline[i] - polyline[i - 1]);
    }
    std::vector<float> profile(polyline.size());
    for (size_t i = 0; i < polyline.size(); ++i) {
        float sum = 0.0f;
        float weight = 0.0f;
        for (size_t j = 0; j < polyline.size(); ++j) {
            // The gap is measured along the route, so the other leg of a hairpin does not affect
            // the average unless it is within 15 m of travel.
            const float gap = std::abs(distance[j] - distance[i]);
            if (gap > 15.0f) continue;
            // Nearer points count more: the weight is 1.001 at the point itself and 0.501 at 7.5
            // m. The point always includes itself, so the total weight is never zero.
            const float w = 1.0f - gap / 15.0f + 1e-3f;
            sum += w * Height(polyline[j]);
            weight += w;
        }
        // Height is in world space; subtracting the origin's y converts it to the grid's metres
        // above the base. The whole profile is finished before the grid is edited.
        profile[i] = sum / weight - Origin().y;
    }
    const float half = width * 0.5f;
    const int n = _recipe.resolution;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const Vector2 point = SamplePoint(x, z);
            float best = 1e30f;
            float roadHeight = 0.0f;
            for (size_t i = 0; i + 1 < polyline.size(); ++i) {
                float along = 0.0f;
                const float d = DistanceToSegment(point, polyline[i], polyline[i + 1], &along);
                // The nearest segment sets the height, so where two legs run close each sample
                // follows one of them; on a tie the earlier leg wins.
                if (d < best) {
                    best = d;
                    roadHeight = glm::mix(profile[i], profile[i + 1], along);
                }
            }
            // With width 6 and blend 4, ground within 3 m takes the road's height, at 5 m it is an
            // even mix, and from 7 m it is unchanged.
            const float w = Falloff(best, half, half + blend);
            float& h = _heights[size_t(z) * size_t(n) + size_t(x)];
            h = glm::mix(h, roadHeight, w);
        }
    }
    // Until this call the probe still answers with the old surface, and a later pad would take its
    // target height from it.
    Publish();
}

void LevelTerrain::FlattenPad(Vector2 center, float radius, float blend) {
    if (radius <= 0.0f) return;
    // Read once before the edits, so the whole disc levels to the centre's height as left by
    // earlier flattening.
    const float target = Height(center) - Origin().y;
    const int n = _recipe.resolution;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float w =
                Falloff(glm::length(SamplePoint(x, z) - center), radius, radius + blend);
            if (w <= 0.0f) continue;
            float& h = _heights[size_t(z) * size_t(n) + size_t(x)];
            h = glm::mix(h, target, w);
        }
    }
    Publish();
}

float LevelTerrain::Height(Vector2 point) const {
    return _probe->Height(point.x, point.y);
}

float LevelTerrain::Slope(Vector2 point) const {
    return _probe->Slope(point.x, point.y);
}

bool LevelTerrain::Contains(Vector2 point, float margin) const {
    return _probe->Contains(point.x, point.y, margin);
}

std::vector<float> LevelTerrain::NormalizedHeights() const {
    std::vector<float> normalized(_heights.size());
    // The grid itself stays unrounded. With a size of 100 m the stored step is 1 cm: 12.3456 m
    // becomes 0.1235, which reads back as 12.35 m.
    for (size_t i = 0; i < _heights.size(); ++i) {
        // Four decimals keep the scene file small; a step of 0.1 mm at 100 m of height.
        normalized[i] = std::round(_heights[i] / _recipe.size.y * 10000.0f) / 10000.0f;
    }
    return normalized;
}

void LevelTerrain::Publish() {
    _probe->SetHeights(_recipe.resolution, NormalizedHeights());
}

}  // namespace author
