/*
 * Keeps a per-piece held flag beside the stored graph. A freed piece only clears its flag and sets
 * _pending; the walk waits for FixedUpdate, so many pieces freed by one blast cost one walk.
 * Collapse then releases what has lost its support, in portions when the world is busy.
 */
#include "fracture/fragment_support.h"

#include <algorithm>

#include "fracture/fragment_item.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(FragmentSupport, RF_FIELD(pieces), RF_FIELD(restsOn), RF_FIELD(grounded),
                    RF_FIELD(heights));

void FragmentSupport::Awake() {
    const int count = int(pieces.size());
    _graph = SupportGraph(count, restsOn, grounded);
    std::string problem = _graph.Problem();
    // Collapse indexes heights by piece number, so the sizes must match; otherwise _held stays
    // empty and OnPieceFreed ignores every index.
    if (problem.empty() && heights.size() != pieces.size()) {
        problem = "heights has " + std::to_string(heights.size()) + " entries for " +
                  std::to_string(count) + " pieces";
    }
    if (!problem.empty()) {
        // The pieces never join: the building only loses the pieces blasts free.
        engine::Log::Error("FragmentSupport on \"" + gameObject().Name() + "\": " + problem);
        return;
    }
    _held.assign(pieces.size(), 0);
    for (int i = 0; i < count; ++i) {
        if (FragmentItem* piece = pieces[size_t(i)].Get()) {
            _held[size_t(i)] = piece->isFrozen;
            piece->JoinSupport(*this, i);
        }
    }
}

void FragmentSupport::FixedUpdate() {
    if (_pending) Collapse();
}

void FragmentSupport::OnPieceFreed(int index) {
    if (index < 0 || size_t(index) >= _held.size()) return;
    _held[size_t(index)] = 0;
    _pending = true;
}

void FragmentSupport::Collapse() {
    _pending = false;
    _graph.FindUnsupported(_held, _unsupported);
    if (_unsupported.empty()) return;
    std::sort(_unsupported.begin(), _unsupported.end(), [this](int a, int b) {
        const float ha = heights[size_t(a)], hb = heights[size_t(b)];
        return ha != hb ? ha < hb : a < b;
    });
    const int awake = int(engine::Physics::AwakeBodyCount());
    // With 240 bodies awake the budget leaves 10, so the minimum of 16 applies; with 100 awake, up
    // to 150 pieces go.
    const size_t allowance = size_t(std::max(MIN_RELEASES_PER_STEP, AWAKE_BODY_BUDGET - awake));
    const size_t freed = std::min(allowance, _unsupported.size());
    for (size_t i = 0; i < freed; ++i) Release(_unsupported[i]);
    // Each release sets _pending again through OnPieceFreed, so this must follow the loop: 40
    // pieces with an allowance of 16 leave 24 for later steps.
    _pending = freed < _unsupported.size();
}

void FragmentSupport::Release(int index) {
    _held[size_t(index)] = 0;
    FragmentItem* piece = pieces[size_t(index)].Get();
    if (!piece) return;
    engine::Rigidbody* body = piece->fragmentRigidbody.Get();
    // True keeps unFreezeAll from bringing down pieces that still have support.
    piece->Unfreeze(true);
    if (!body) return;
    // As a blast frees a piece, without the push: it falls under gravity alone.
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
}
