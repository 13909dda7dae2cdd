/*
 * Turns the support pairs into a compact per-piece list of what lies on each piece, then answers
 * each query with a breadth-first walk over it. The walk starts at the held grounded pieces and
 * climbs through held ones; held pieces it never reaches are reported. Queries share the queue and
 * the stamps, so two must not run at once on one object.
 */
#include "fracture/geometry/support_graph.h"

SupportGraph::SupportGraph(int pieceCount, std::span<const int> restsOn,
                           std::span<const int> grounded)
    : _offsets(size_t(pieceCount) + 1, 0),
      _grounded(size_t(pieceCount), 0),
      _reachedIn(size_t(pieceCount), 0) {
    auto valid = [&](int piece, const char* list, size_t index) {
        if (piece >= 0 && piece < pieceCount) return true;
        if (_problem.empty()) {
            _problem = std::string(list) + "[" + std::to_string(index) +
                       "] = " + std::to_string(piece) + " names no piece (there are " +
                       std::to_string(pieceCount) + ")";
        }
        return false;
    };
    if (restsOn.size() % 2 != 0 && _problem.empty())
        _problem = "restsOn has an odd number of entries (two per pair)";
    // An odd trailing entry is dropped by the division.
    const size_t pairs = restsOn.size() / 2;
    std::vector<uint8_t> kept(pairs, 0);
    for (size_t i = 0; i < pairs; ++i) {
        const int upper = restsOn[2 * i], lower = restsOn[2 * i + 1];
        if (!valid(upper, "restsOn", 2 * i) || !valid(lower, "restsOn", 2 * i + 1) ||
            upper == lower) {
            continue;
        }
        // Marks what was counted, so the fill pass below skips the same pairs and stays within
        // each piece's range.
        kept[i] = 1;
        ++_offsets[size_t(lower) + 1];
    }
    // Counts become start offsets: with 3 pieces and pairs (1,0), (2,0), (2,1), {0,2,1,0} becomes
    // {0,2,3,3} and _above ends as {1,2,2}.
    for (size_t i = 1; i < _offsets.size(); ++i) _offsets[i] += _offsets[i - 1];
    _above.resize(size_t(_offsets.back()));
    std::vector<int> fill(_offsets.begin(), _offsets.end() - 1);
    for (size_t i = 0; i < pairs; ++i) {
        if (kept[i]) _above[size_t(fill[size_t(restsOn[2 * i + 1])]++)] = restsOn[2 * i];
    }
    for (size_t i = 0; i < grounded.size(); ++i) {
        if (valid(grounded[i], "grounded", i)) _grounded[size_t(grounded[i])] = 1;
    }
    _queue.reserve(size_t(pieceCount));
}

void SupportGraph::FindUnsupported(const std::vector<uint8_t>& held,
                                   std::vector<int>& unsupported) {
    unsupported.clear();
    const int count = PieceCount();
    // A piece beyond the end of held counts as freed.
    auto isHeld = [&](int piece) { return size_t(piece) < held.size() && held[size_t(piece)]; };
    // A new stamp makes all earlier marks stale without clearing _reachedIn.
    ++_generation;
    _queue.clear();
    for (int piece = 0; piece < count; ++piece) {
        if (_grounded[size_t(piece)] && isHeld(piece)) {
            _reachedIn[size_t(piece)] = _generation;
            _queue.push_back(piece);
        }
    }
    for (size_t head = 0; head < _queue.size(); ++head) {
        const int piece = _queue[head];
        for (int k = _offsets[size_t(piece)]; k < _offsets[size_t(piece) + 1]; ++k) {
            const int next = _above[size_t(k)];
            // Stamping before queueing lets a piece enter once at most, so duplicate pairs and
            // cycles do no harm and the reserved queue suffices.
            if (_reachedIn[size_t(next)] == _generation || !isHeld(next)) continue;
            _reachedIn[size_t(next)] = _generation;
            _queue.push_back(next);
        }
    }
    for (int piece = 0; piece < count; ++piece) {
        if (isHeld(piece) && _reachedIn[size_t(piece)] != _generation) unsupported.push_back(piece);
    }
}
