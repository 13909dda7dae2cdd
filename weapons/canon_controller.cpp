#include "weapons/canon_controller.h"

#include "platform/reflection.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

RIDGEFIRE_COMPONENT(CanonController, RF_FIELD(shotPoint));

namespace {

// The barrel kicks back along its local x and returns, each way in this many seconds.
constexpr float kRecoilDistance = 0.25f;
constexpr float kRecoilSeconds = 0.25f;

}  // namespace

void CanonController::Awake() {
    _shootParticle = GetComponentInChildren<engine::ParticleSystem>();
}

void CanonController::OnShoot() {
    PlayShootParticle();
    engine::Transform& barrel = transform();
    // Recoils always go out from and back to where the barrel rests, so quick
    // shots of an enemy gun do not walk the barrel away.
    if (!_hasRestPosition) {
        _restPosition = barrel.LocalPosition();
        _hasRestPosition = true;
    }
    _recoil.Kill();
    _recoil = engine::Sequence::Create();
    _recoil
        .Append(
            engine::Tween::LocalMoveX(barrel, _restPosition.x + kRecoilDistance, kRecoilSeconds))
        .Append(engine::Tween::LocalMove(barrel, _restPosition, kRecoilSeconds));
}

void CanonController::PlayShootParticle() {
    if (engine::ParticleSystem* flash = _shootParticle.Get()) flash->Play();
}
