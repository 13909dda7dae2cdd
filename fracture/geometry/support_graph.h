#pragma once
// The support of a pre-broken building while the game runs: which pieces lie
// on which and which rest on the ground, as the authoring tool stored them
// (from FragmentContacts), and the walk that finds the pieces left hanging
// once some are freed. No geometry: a breadth-first walk up from the held
// pieces on the ground through the held pieces lying on them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SupportGraph {
public:
    SupportGraph() = default;
    /// `restsOn` holds pairs of piece indices, a piece and one it lies on;
    /// `grounded` the pieces that rest on the ground. Entries naming no piece
    /// are left out (see Problem).
    SupportGraph(int pieceCount, std::span<const int> restsOn, std::span<const int> grounded);

    int PieceCount() const { return int(_grounded.size()); }
    /// Empty when every entry named a piece; otherwise what the first bad one was.
    const std::string& Problem() const { return _problem; }

    /// The pieces still held (held[i] != 0) that no longer rest, through held
    /// pieces they lie on, on the ground, in index order. Allocates nothing once the
    /// vectors have grown to the building's size.
    void FindUnsupported(const std::vector<uint8_t>& held, std::vector<int>& unsupported);

private:
    std::vector<int> _offsets;  // per piece, where the pieces lying on it start in _above
    std::vector<int> _above;
    std::vector<uint8_t> _grounded;
    std::vector<uint32_t> _reachedIn;  // generation stamp of the walk that reached a piece
    std::vector<int> _queue;
    uint32_t _generation = 0;
    std::string _problem;
};
