#pragma once
// ParticleSystem: CPU-simulated billboards (smoke, fire, sparks, dust).
//
// A system plays for `duration` seconds (again and again when looping),
// emitting particles at `rateOverTime` per second and in `bursts`, from a
// shape around its object that opens along the object's up (+y) axis. Each
// particle starts with a lifetime, speed, size, colour and rotation (fixed
// values or random between two), falls with `gravityModifier` × the world
// gravity, slows with `drag`, and changes size and colour over its life.
// Scaling the object scales the shape, the speeds and the sizes.
//
// When a system has finished (Stop(), or the end of a non-looping run) and
// its last particle has died, the stop action runs; `Destroy` waits for the
// particle systems below it too, so an effect removes itself once all of its
// parts are done.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/active_list.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace engine {

/// A fixed value, or a random value between `min` and `max` (authored as a
/// number or as [min, max]).
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
};

/// A fixed colour, or a random blend between two (authored as a colour or as
/// [colour, colour]).
struct MinMaxColor {
    Color min = Colors::white;
    Color max = Colors::white;
};

/// `count` particles at `time` seconds into each run, `cycles` times,
/// `repeatInterval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    MinMaxFloat count{30.0f, 30.0f};
    int cycles = 1;
    float repeatInterval = 0.05f;
};

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Destroy, Disable };

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};  // in the simulation space
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;      // start size × the object's scale
        float rotation = 0.0f;  // degrees
        Color color = Colors::white;
    };

    // [SECTION] Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMaxFloat startLifetime{5.0f, 5.0f};
    MinMaxFloat startSpeed{5.0f, 5.0f};
    MinMaxFloat startSize{1.0f, 1.0f};
    MinMaxFloat startRotation{0.0f, 0.0f};  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of the speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // [SECTION] Emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // [SECTION] Shape
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone: degrees from the axis at the rim

    // [SECTION] Over the lifetime (empty: unchanged)
    std::vector<Vector2> sizeOverLifetime;       // (time 0–1, size factor), in time order
    std::vector<GradientKey> colorOverLifetime;  // multiplies the start colour, in time order

    // [SECTION] Rendering
    BlendMode blendMode = BlendMode::Alpha;
    TexturePtr texture;  // null: a soft round dot
    /// Particles nearer the camera than this (metres along its view) fade out,
    /// gone at a quarter of it: smoke bursting by the camera does not blind
    /// it. 0: off.
    float cameraFadeDistance = 0.0f;
    /// Metres the particles are drawn nearer the camera, at the same place and
    /// size on screen: a mark on the ground (where a shell will land) shows
    /// over what stands on it, and stays hidden behind what stands farther in
    /// front. 0: off.
    float depthPull = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // [SECTION] Control
    /// Starts (or restarts after a stop) from time 0; also the systems below it.
    void Play(bool withChildren = true);
    /// Ends emission; living particles finish their lives. With `clear` they vanish at once.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once (whether playing or not).
    void Emit(int count);
    bool EmissionEnabled() const { return emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }
    /// True from Play until the run is over and its particles are gone (false right after Stop).
    bool isPlaying() const { return _playing; }
    bool isEmitting() const;
    int particleCount() const { return int(_particles.size()); }
    /// Seconds into the current run.
    float time() const { return _time < 0.0f ? 0.0f : _time; }

    // [SECTION] For the renderer
    const std::vector<Particle>& Particles() const { return _particles; }
    /// The size and colour of a particle now (start values × the lifetime curves).
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    /// The share of a particle's opacity left at `depth` in front of the camera (cameraFadeDistance).
    float CameraFade(float depth) const;
    /// Every enabled system of every live scene (unordered).
    static const std::vector<ParticleSystem*>& Active();

private:
    void Advance(float deltaTime);
    void EmitBurstsBetween(float from, float to);
    void Spawn(int count);
    void FinishIfDone();
    bool ChildrenDone() const;
    float Random01();
    float Sample(const MinMaxFloat& value);

    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _rateCarry = 0.0f;  // fraction of a particle owed by the rate
    bool _playing = false;
    bool _emitting = false;          // inside a run (looping or before its end)
    bool _stopPending = false;       // finished; the stop action waits for the last particles
    uint32_t _random = 0x2545F491u;  // reseeded in Awake
    size_t _activeSlot = ActiveList<ParticleSystem>::kNotListed;
};

}  // namespace engine
