#pragma once
// The fragments of a building on their way into its level, checked and joined
// into the form the game needs: every fragment closed and enclosing a volume,
// every one with a collider (a fragment too small or too flat for one is
// merged into the neighbour it touches most, so no blast can miss it), and the
// support graph of the result (which fragments rest on which, and on the
// ground) for the collapse of FragmentSupport.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace engine {
class GameObject;
}

struct PrebrokenPiece {
    std::string name;  // "Fragment3"
    engine::MeshPtr mesh;
    bool hasCollider = false;
    const engine::GameObject* object = nullptr;  // the fragment object it came from
};

struct PrebrokenSupport {
    std::vector<int> restsOn;    // pairs: a piece, and a piece it lies on
    std::vector<int> grounded;   // pieces resting on the base
    std::vector<float> heights;  // of each piece's centre above the base
};

/// A fragment that fails a check; the message names it ("Fragment6 is not closed (19 open edges)").
class PrebrokenPieceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PrebrokenPieces {

/// Checks the pieces and merges those without a collider into a neighbour
/// (the merged piece keeps the neighbour's name and takes a collider when it
/// now qualifies for one); `notes` gets one line per merge. Throws
/// PrebrokenPieceError.
void Settle(std::vector<PrebrokenPiece>& pieces, std::vector<std::string>& notes);

/// The support graph of settled pieces; `baseHeight` is where the building
/// stands, in the meshes' space. A piece lies on those it touches from above
/// (faces looking down within 70° of straight down); one that would stand on
/// nothing that way (wedged between steep faces) leans on a piece it touches
/// that does stand, so that the building stands as it was made until
/// something is freed.
PrebrokenSupport Support(const std::vector<PrebrokenPiece>& pieces, float baseHeight);

}  // namespace PrebrokenPieces
