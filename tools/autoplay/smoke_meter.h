#pragma once
// SmokeMeter: how much of the screen the smoke of blasts and wrecks covers
// while a level is played, and how long it hides a target. Each sample lays
// every smoke particle (the alpha-blended systems drawn with the smoke
// texture or the plain soft dot: smoke, dust, trails) on a coarse grid of the main camera's screen
// as the renderer draws it, a camera-facing puff whose opacity falls off to
// its rim; a cell whose stacked opacity reaches one half counts as covered.
// A target is hidden while the cell of its middle is covered. Reading only.

#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace autoplay {

class SmokeMeter {
public:
    /// Cells across the screen's width; rows follow its shape.
    static constexpr int kColumns = 36;
    /// Stacked opacity from which a cell counts as covered.
    static constexpr float kCovered = 0.5f;

    /// One look at the screen at game time `time`; `targets` are the live
    /// targets the player is to shoot at now (their middles).
    void Sample(const engine::Camera& camera, const engine::Vector2& screenSize, double time,
                const std::vector<std::pair<std::string, engine::Vector3>>& targets);

    /// Share of the screen covered, averaged over the samples and at its peak.
    float MeanCoverage() const { return _samples ? float(_coverageSum / _samples) : 0.0f; }
    float PeakCoverage() const { return _peakCoverage; }
    /// The longest a target stayed hidden, seconds, and which one.
    double LongestHidden() const { return _longestHidden; }
    const std::string& LongestHiddenTarget() const { return _longestHiddenTarget; }
    int Samples() const { return _samples; }
    /// The figures as JSON members: "smoke":{...}.
    std::string Json() const;

private:
    /// Stacked opacity of each cell for the current sample.
    void LayParticles(const engine::Camera& camera, const engine::Vector2& screenSize);
    float OpacityAt(const engine::Vector2& screenPoint, const engine::Vector2& screenSize) const;

    int _rows = 0;
    std::vector<float> _clear;  // per cell: the share of light the smoke lets through
    double _coverageSum = 0.0;
    float _peakCoverage = 0.0f;
    int _samples = 0;
    struct Hidden {
        std::string name;
        double since;
    };
    std::vector<Hidden> _hidden;  // targets hidden now, since when
    double _longestHidden = 0.0;
    std::string _longestHiddenTarget;
};

}  // namespace autoplay
