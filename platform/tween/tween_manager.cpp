#include "platform/tween/tween_manager.h"

namespace engine {

struct TweenManager::Impl {};

TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;
void TweenManager::Update(float) {}
void TweenManager::KillAll(bool) {}
size_t TweenManager::ActiveCount() const { return 0; }

}  // namespace engine
