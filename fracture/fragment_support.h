#pragma once
// FragmentSupport: collapse by support for a pre-broken building. It sits on
// the building's fragment root, beside the fragments it lists; the authoring
// tool stores which of them lie on which and which rest on the ground. When
// pieces are freed (by a blast, a contact or anything else that releases a
// FragmentItem), every held piece that no longer rests, through held pieces,
// on the ground is freed before the next physics step and falls under gravity
// alone (no push). Nothing geometric happens at run time: it walks the
// stored graph.
//
// The physics stays within a budget of awake bodies: when a collapse would
// take the awake bodies of the level past it, the pieces go over a few steps,
// lowest first, so the top of a building comes down last.

#include <cstdint>
#include <vector>

#include "fracture/geometry/support_graph.h"
#include "platform/component.h"
#include "platform/ref.h"

class FragmentItem;

class FragmentSupport : public engine::Component {
public:
    /// The building's pieces; the lists below name them by their index here.
    std::vector<engine::Ref<FragmentItem>> pieces;
    /// Pairs of pieces: a piece, and a piece it lies on.
    std::vector<int> restsOn;
    /// The pieces that rest on the ground the building stood on.
    std::vector<int> grounded;
    /// Height of each piece's centre above the building's base, m.
    std::vector<float> heights;

    /// Awake bodies the whole world may reach through collapses.
    static constexpr int AWAKE_BODY_BUDGET = 250;
    /// A collapse frees at least this many pieces per step, however busy the world.
    static constexpr int MIN_RELEASES_PER_STEP = 16;

    void Awake() override;
    void FixedUpdate() override;

    // [SECTION] Collapse
    /// Piece `index` was freed (its FragmentItem calls this); the pieces it
    /// held up go at the next FixedUpdate.
    void OnPieceFreed(int index);
    /// Frees the held pieces that no longer rest on the ground through held
    /// pieces, lowest first, within the step's share of the budget; the rest
    /// go in the following steps.
    void Collapse();
    /// Pieces still waiting to be freed by a collapse.
    bool IsCollapsing() const { return _pending; }

private:
    void Release(int index);

    SupportGraph _graph;
    std::vector<uint8_t> _held;     // per piece: still held in place
    std::vector<int> _unsupported;  // scratch of Collapse
    bool _pending = false;          // pieces were freed since the last walk
};
