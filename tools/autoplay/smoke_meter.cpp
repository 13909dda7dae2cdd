/*
 * Measures how much of the screen smoke covers and for how long it hides each target. Sample
 * drives the work: LayParticles rebuilds the grid from the live particle systems, the covered
 * cells feed the running coverage figures, and OpacityAt then looks up the cell under each
 * target's middle. The grid holds only the latest sample, while the sums, the peak and the list of
 * hidden targets carry over between calls. Json reports what has accumulated so far.
 */
#include "tools/autoplay/smoke_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/transform.h"

namespace autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

/// Smoke, dust and trails: the alpha-blended puffs (the smoke texture, or the
/// soft round dot drawn without one). Flames, flashes and sparks add light.
bool IsSmoke(const engine::ParticleSystem& system) {
    return system.blendMode == engine::BlendMode::Alpha && (!system.texture || system.texture->name == "smoke");
}

}  // namespace

void SmokeMeter::LayParticles(const engine::Camera& camera, const Vector2& screenSize) {
    // Rows are chosen to make cells about square, so one cell size serves both axes: a 540 by 960
    // screen gives 36 * 960 / 540 = 64 rows of 15-pixel cells. At least one row is kept, since
    // Sample divides by the number of cells.
    _rows = std::max(1, int(std::lround(float(kColumns) * screenSize.y / std::max(1.0f, screenSize.x))));
    _clear.assign(size_t(kColumns * _rows), 1.0f);
    const float cell = screenSize.x / float(kColumns);
    const float tanHalf = std::tan(glm::radians(camera.VerticalFieldOfView(screenSize.x / screenSize.y)) * 0.5f);
    for (const engine::ParticleSystem* system : engine::ParticleSystem::Active()) {
        if (!IsSmoke(*system) || system->particleCount() == 0) continue;
        const bool local = system->simulationSpace == engine::ParticleSimulationSpace::Local;
        const engine::Matrix4& toWorld = system->transform().LocalToWorldMatrix();
        for (const engine::ParticleSystem::Particle& particle : system->Particles()) {
            // Systems simulated in local space store positions relative to their transform, so
            // these must be brought to world space before projection; the others are already
            // there.
            const Vector3 centre = local ? Vector3(toWorld * engine::Vector4(particle.position, 1.0f)) : particle.position;
            const Vector3 screen = camera.WorldToScreenPoint(centre);
            const float alpha = system->CurrentColor(particle).a * system->CameraFade(screen.z);
            // Particles at or before the near plane are dropped ahead of the division by depth
            // below.
            if (screen.z <= camera.nearClipPlane || alpha <= 0.0f) continue;
            // The quad's half side, in pixels, at the particle's depth.
            const float radius = system->CurrentSize(particle) * 0.5f / (screen.z * tanHalf) * screenSize.y * 0.5f;
            // The cell range is clamped to the grid. A puff wholly beyond the right or bottom edge
            // yields an empty range, and the rim test rejects cells whose centre lies outside the
            // puff.
            const int c0 = std::max(0, int((screen.x - radius) / cell));
            const int c1 = std::min(kColumns - 1, int((screen.x + radius) / cell));
            const int r0 = std::max(0, int((screen.y - radius) / cell));
            const int r1 = std::min(_rows - 1, int((screen.y + radius) / cell));
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const float dx = (float(c) + 0.5f) * cell - screen.x;
                    const float dy = (float(r) + 0.5f) * cell - screen.y;
                    const float rim = 1.0f - (dx * dx + dy * dy) / (radius * radius);  // a soft puff
                    // Light shares multiply, so the order of particles does not matter: two puffs
                    // of alpha 0.5 centred on a cell leave 0.25 clear, an opacity of 0.75. Halfway
                    // to the rim a puff still counts with 0.75 of its alpha.
                    if (rim > 0.0f) _clear[size_t(r * kColumns + c)] *= 1.0f - alpha * rim;
                }
            }
        }
    }
}

// Reads the grid of the last LayParticles call, so screenSize must be the one used there. Points
// beyond the grid report no smoke.
float SmokeMeter::OpacityAt(const Vector2& screenPoint, const Vector2& screenSize) const {
    const float cell = screenSize.x / float(kColumns);
    const int c = int(screenPoint.x / cell), r = int(screenPoint.y / cell);
    if (c < 0 || r < 0 || c >= kColumns || r >= _rows) return 0.0f;
    return 1.0f - _clear[size_t(r * kColumns + c)];
}

void SmokeMeter::Sample(const engine::Camera& camera, const Vector2& screenSize, double time,
                        const std::vector<std::pair<std::string, Vector3>>& targets) {
    LayParticles(camera, screenSize);
    const auto covered = std::count_if(_clear.begin(), _clear.end(), [](float clear) { return 1.0f - clear >= kCovered; });
    const float coverage = float(covered) / float(_clear.size());
    _coverageSum += coverage;
    _peakCoverage = std::max(_peakCoverage, coverage);
    ++_samples;

    // The list is rebuilt on each sample. A target that is in the clear, behind the camera or no
    // longer passed in drops out, and its time starts afresh if it is hidden again.
    std::vector<Hidden> stillHidden;
    for (const auto& target : targets) {
        // Named, not a structured binding: clang 14 (the web build's) cannot capture one in a lambda.
        const std::string& name = target.first;
        const Vector3& middle = target.second;
        const Vector3 screen = camera.WorldToScreenPoint(middle);
        if (screen.z <= 0.0f || OpacityAt({screen.x, screen.y}, screenSize) < kCovered) continue;
        const auto was = std::find_if(_hidden.begin(), _hidden.end(), [&](const Hidden& h) { return h.name == name; });
        // An earlier start time is carried over by name. Hidden at samples 10.0, 10.5 and 11.0, a
        // target has 1.0 second; a single hidden sample counts as zero.
        stillHidden.push_back({name, was != _hidden.end() ? was->since : time});
        if (time - stillHidden.back().since > _longestHidden) {
            _longestHidden = time - stillHidden.back().since;
            _longestHiddenTarget = name;
        }
    }
    // Replaced only after the loop, which still searches the previous sample's list.
    _hidden = std::move(stillHidden);
}

std::string SmokeMeter::Json() const {
    char text[192];
    std::snprintf(text, sizeof text,
                  "\"smoke\":{\"mean_coverage\":%.4f,\"peak_coverage\":%.4f,\"longest_hidden_s\":%.2f,"
                  "\"longest_hidden_target\":\"%s\"}",
                  double(MeanCoverage()), double(PeakCoverage()), _longestHidden, _longestHiddenTarget.c_str());
    return text;
}

}  // namespace autoplay
