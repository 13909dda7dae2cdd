#pragma once
// Runs every live tween and sequence once per frame (after the routines).

#include <cstddef>
#include <memory>

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween by `deltaTime` seconds of game time.
    void Update(float deltaTime);
    /// Kills every tween; with `complete` each first jumps to its end and runs its completion.
    void KillAll(bool complete = false);
    size_t ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
