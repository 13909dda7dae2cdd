/*
 * Simulates particle emitters on the CPU and keeps the list of enabled ones that the renderer
 * reads. Update moves and ages the living particles, emits new ones by rate and by burst, then
 * checks whether the run has ended. Three flags carry the state: playing and emitting during a
 * run, playing without emitting while the last particles of a finished run die out, and a pending
 * stop that holds the stop action back until no particle is left. Rate, bursts and Emit all create
 * particles through Spawn, which enforces the particle limit.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/render/render_codecs.h"
#include "platform/time.h"

template <>
struct engine::EnumTraits<engine::ParticleShape> {
    static constexpr std::pair<const char*, engine::ParticleShape> values[] = {
        {"Sphere", engine::ParticleShape::Sphere},
        {"Hemisphere", engine::ParticleShape::Hemisphere},
        {"Cone", engine::ParticleShape::Cone},
    };
};
template <>
struct engine::EnumTraits<engine::ParticleSimulationSpace> {
    static constexpr std::pair<const char*, engine::ParticleSimulationSpace> values[] = {
        {"Local", engine::ParticleSimulationSpace::Local},
        {"World", engine::ParticleSimulationSpace::World},
    };
};
template <>
struct engine::EnumTraits<engine::ParticleStopAction> {
    static constexpr std::pair<const char*, engine::ParticleStopAction> values[] = {
        {"None", engine::ParticleStopAction::None},
        {"Destroy", engine::ParticleStopAction::Destroy},
        {"Disable", engine::ParticleStopAction::Disable},
    };
};

namespace engine {
namespace {

ActiveList<ParticleSystem>& List() {
    // Constructed on first use, so it does not depend on the initialization order of other
    // statics.
    static ActiveList<ParticleSystem> list;
    return list;
}

// Each system draws from its own sequence, so effects never shift the game's
// random numbers; seeds follow creation order, so runs repeat.
uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter += 0x6D2B79F5u;
    // The forced low bit keeps the seed from being zero, a state xorshift32 can never leave.
    return counter | 1u;
}

Vector3 WorldGravity() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Physics().Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

// Averages the axes into one factor for square particles: (1, 2, 3) gives 2, and a mirrored axis
// counts as positive.
float UniformScale(const Vector3& scale) {
    return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
}

}  // namespace

RIDGEFIRE_COMPONENT(ParticleSystem, RF_FIELD(duration), RF_FIELD(looping), RF_FIELD(playOnAwake),
                    RF_FIELD(startDelay), RF_FIELD(startLifetime), RF_FIELD(startSpeed),
                    RF_FIELD(startSize), RF_FIELD(startRotation), RF_FIELD(startColor),
                    RF_FIELD(gravityModifier), RF_FIELD(drag), RF_FIELD(simulationSpace),
                    RF_FIELD(maxParticles), RF_FIELD(stopAction), RF_FIELD(emissionEnabled),
                    RF_FIELD(rateOverTime), RF_FIELD(bursts), RF_FIELD(shape), RF_FIELD(radius),
                    RF_FIELD(angle), RF_FIELD(sizeOverLifetime), RF_FIELD(colorOverLifetime),
                    RF_FIELD(blendMode), RF_FIELD(texture), RF_FIELD(cameraFadeDistance),
                    RF_FIELD(depthPull));

void ParticleSystem::Awake() {
    _random = NextSeed();
    // The clamp bounds just the memory reserved up front; Spawn applies maxParticles itself.
    _particles.reserve(size_t(std::clamp(maxParticles, 0, 100000)));
}

void ParticleSystem::OnEnable() {
    List().Add(this, _activeSlot);
    // This also restarts a finished system when it is enabled again. One disabled in mid-run is
    // still playing and simply continues.
    if (playOnAwake && !_playing) Play(false);
}

void ParticleSystem::OnDisable() {
    List().Remove(_activeSlot);
}

const std::vector<ParticleSystem*>& ParticleSystem::Active() {
    return List().Items();
}

// [SECTION] Control

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
            system->Play(false);
        return;
    }
    // A system whose emission has ended but whose particles still live passes this test and starts
    // a new run.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    // Without this, a stop action left over from an earlier Stop could fire during the new run.
    _stopPending = false;
    // Negative time is the start delay: with 0.5 the clock starts at -0.5 and emission begins when
    // it crosses zero.
    _time = -std::max(startDelay, 0.0f);
    _rateCarry = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
            system->Stop(false, clear);
        return;
    }
    const bool wasRunning = _playing;
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
    // Stopping a system that was not running must not trigger its stop action; one already pending
    // stays pending.
    if (wasRunning) _stopPending = true;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
            system->Clear(false);
        return;
    }
    _particles.clear();
}

// Works without Play and with emission disabled, since Advance moves living particles whatever the
// play state.
void ParticleSystem::Emit(int count) {
    Spawn(count);
}

bool ParticleSystem::isEmitting() const {
    return _playing && _emitting && emissionEnabled;
}

// [SECTION] Simulation

void ParticleSystem::Update() {
    const float deltaTime = Time::deltaTime();
    if (deltaTime > 0.0f) Advance(deltaTime);
    // Runs even at zero delta time, so a stopped and cleared system can finish while time stands
    // still.
    FinishIfDone();
}

void ParticleSystem::Advance(float deltaTime) {
    // Age and move the living particles first, so new ones start at their origin.
    Vector3 gravity = WorldGravity() * gravityModifier;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        // Local particles keep their velocity in the object's axes, so gravity has to be turned
        // into them.
        gravity = transform().InverseTransformDirection(gravity);
    }
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at zero stops a long frame from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
    for (size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // processed this frame. Particle order is not preserved.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.velocity = (particle.velocity + gravity * deltaTime) * keep;
        particle.position += particle.velocity * deltaTime;
        ++i;
    }

    if (!_playing || !_emitting) return;
    const float from = _time;
    _time += deltaTime;
    if (_time < 0.0f) return;  // still in the start delay
    // In the frame that ends the delay only the part after zero emits: from -0.05 with a 0.1 s
    // step, the span is 0 to 0.05.
    const float start = std::max(from, 0.0f);
    // The lower bound guarantees that the wrap loop below makes progress when duration is zero or
    // negative.
    const float safeDuration = std::max(duration, 1e-3f);
    const float end = looping ? _time : std::min(_time, safeDuration);
    if (emissionEnabled) {
        // The fraction carries over: 25 per second over 0.1 s gives 2.5, so 2 spawn now and 3 in
        // the next equal frame.
        _rateCarry += std::max(rateOverTime, 0.0f) * (end - start);
        const int byRate = int(_rateCarry);
        _rateCarry -= float(byRate);
        Spawn(byRate);
    }
    // Bursts in [start, end), run by run when a looping system wraps.
    float runStart = start;
    // With duration 1, a step from 0.9 to 2.1 covers [0.9, 1), [0, 1) and [0, 0.1), so no burst is
    // lost or doubled.
    while (looping && _time >= safeDuration) {
        EmitBurstsBetween(runStart, safeDuration);
        _time -= safeDuration;
        runStart = 0.0f;
    }
    EmitBurstsBetween(runStart, looping ? _time : end);
    // _playing stays set here; FinishIfDone clears it once the last particle is gone.
    if (!looping && _time >= safeDuration) _emitting = false;
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    if (!emissionEnabled) return;
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            // Time 0.2 with 3 cycles at interval 0.5 fires at 0.2, 0.7 and 1.2. Times at or past
            // the duration never fall inside a span.
            const float at = burst.time + float(cycle) * std::max(burst.repeatInterval, 0.0f);
            if (at >= from && at < to) Spawn(int(std::lround(Sample(burst.count))));
        }
    }
}

void ParticleSystem::Spawn(int count) {
    const size_t capacity = size_t(std::max(maxParticles, 0));
    const Matrix4& toWorld = transform().LocalToWorldMatrix();
    const float scale = UniformScale(transform().LossyScale());
    // Particles beyond the limit are dropped, not queued. The order of random draws in this loop
    // decides how a repeated run looks.
    for (int n = 0; n < count && _particles.size() < capacity; ++n) {
        // A direction on the unit sphere, then shaped.
        const float z = Random01() * 2.0f - 1.0f;
        const float around = Random01() * 2.0f * Mathf::PI;
        // Uniform heights give uniform coverage of the sphere; ring is the circle's radius at that
        // height, such as 0.8 for 0.6.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 direction(ring * std::cos(around), z, ring * std::sin(around));
        Vector3 position(0.0f);
        switch (shape) {
            case ParticleShape::Sphere:
                // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
                // half the radius, which encloses an eighth of it.
                position = direction * radius * std::cbrt(Random01());
                break;
            case ParticleShape::Hemisphere:
                direction.y = std::abs(direction.y);
                position = direction * radius * std::cbrt(Random01());
                break;
            case ParticleShape::Cone: {
                // A point on the base disc; the direction leans out with its distance from the
                // axis.
                const float r = std::sqrt(Random01());
                const Vector3 outward(std::cos(around), 0.0f, std::sin(around));
                position = outward * (r * radius);
                // At angle 30, a point halfway out leans 15 degrees. With no radius the lean takes
                // a draw of its own.
                const float lean = glm::radians(std::clamp(angle, 0.0f, 90.0f)) *
                                   (radius > 0.0f ? r : std::sqrt(Random01()));
                direction = Vec3::up * std::cos(lean) + outward * std::sin(lean);
                break;
            }
        }
        Particle particle;
        particle.velocity = direction * Sample(startSpeed);
        particle.position = position;
        if (simulationSpace == ParticleSimulationSpace::World) {
            particle.position = Vector3(toWorld * Vector4(position, 1.0f));
            // A w of 0 leaves out the translation, but the object's rotation and scale still apply
            // to the velocity.
            particle.velocity = Vector3(toWorld * Vector4(particle.velocity, 0.0f));
        }
        // The minimum keeps the division by lifetime in CurrentSize and CurrentColor valid.
        particle.lifetime = std::max(Sample(startLifetime), 1e-3f);
        // The scale is fixed at birth for both simulation spaces; rescaling the object later does
        // not resize living particles.
        particle.size = Sample(startSize) * scale;
        particle.rotation = Sample(startRotation);
        // One draw serves all channels, so colours lie on the straight blend between the two ends.
        particle.color = glm::mix(startColor.min, startColor.max, Random01());
        _particles.push_back(particle);
    }
}

void ParticleSystem::FinishIfDone() {
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;  // a non-looping run has ended
        _stopPending = true;
    }
    if (!_stopPending || !_particles.empty()) return;
    switch (stopAction) {
        case ParticleStopAction::None:
            _stopPending = false;
            break;
        case ParticleStopAction::Disable:
            // Cleared before deactivating, so the action does not repeat when the object is
            // activated again.
            _stopPending = false;
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            // While a child system is busy the stop stays pending, and the next Update asks again.
            if (ChildrenDone()) {
                _stopPending = false;
                Destroy(&gameObject());
            }
            break;
    }
}

bool ParticleSystem::ChildrenDone() const {
    for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) {
        // A stopped child still counts as busy while its particles live. This system is skipped
        // because the caller has already found it empty.
        if (system != this && (system->isPlaying() || system->particleCount() > 0)) return false;
    }
    return true;
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    return particle.size * EvaluateCurve(sizeOverLifetime, particle.age / particle.lifetime);
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    return particle.color * EvaluateGradient(colorOverLifetime, particle.age / particle.lifetime);
}

float ParticleSystem::CameraFade(float depth) const {
    if (!(cameraFadeDistance > 0.0f)) return 1.0f;
    // With a fade distance of 4, particles are invisible up to depth 1 and full from 4 on; depth
    // 2.5 gives t = 0.5 and half the alpha.
    const float t = std::clamp((depth - cameraFadeDistance * 0.25f) / (cameraFadeDistance * 0.75f),
                               0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float ParticleSystem::Random01() {
    // xorshift32
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
    // 1.
    return float(_random >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Sample(const MinMaxFloat& value) {
    // Equal ends consume no random number, so giving a fixed property a range shifts the draws
    // that follow it.
    return value.min == value.max ? value.min : value.min + (value.max - value.min) * Random01();
}

}  // namespace engine
