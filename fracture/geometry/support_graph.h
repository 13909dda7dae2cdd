#pragma once
// The support of a pre-broken building while the game runs: which pieces touch
// which and which rest on the ground, as the authoring tool stored them
// (FragmentContacts), and the walk that finds the pieces left hanging once
// some are freed. No geometry: a breadth-first walk over the stored contacts
// from the held pieces on the ground through held pieces.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SupportGraph {
public:
    SupportGraph() = default;
    /// `contacts` holds two piece indices per contact, `grounded` the pieces
    /// that rest on the ground. Entries naming no piece are left out (see Problem).
    SupportGraph(int pieceCount, std::span<const int> contacts, std::span<const int> grounded);

    int PieceCount() const { return int(_grounded.size()); }
    /// Empty when every entry named a piece; otherwise what the first bad one was.
    const std::string& Problem() const { return _problem; }

    /// The pieces still held (held[i] != 0) that no longer rest, through held
    /// pieces, on the ground, in index order. Allocates nothing once the
    /// vectors have grown to the building's size.
    void FindUnsupported(const std::vector<uint8_t>& held, std::vector<int>& unsupported);

private:
    std::vector<int> _offsets;     // per piece, where its neighbours start in _neighbours
    std::vector<int> _neighbours;  // both directions of every contact
    std::vector<uint8_t> _grounded;
    std::vector<uint32_t> _reachedIn;  // generation stamp of the walk that reached a piece
    std::vector<int> _queue;
    uint32_t _generation = 0;
    std::string _problem;
};
