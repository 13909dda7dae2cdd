#pragma once
// The cutting loop of a fracture, one cut at a time. Pieces wait in a
// first-in first-out queue; each cut takes the oldest piece, cuts it through
// the centre of its box by a plane with a random normal and queues the top
// slice, then the bottom one, until the queue holds the requested number of
// pieces. The source is thus divided breadth-first, and the final queue order
// (head to tail) is the order in which fragments are created and numbered.
//
// The synchronous fracture runs every cut at once; the asynchronous one runs
// one CutNext per frame.

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/fragment_data.h"
#include "fracture/geometry/random_range.h"

/// The options of a fracture that the cutting loop reads.
struct FractureCutOptions {
    int fragmentCount = 10;  // pieces to reach; 1 or less makes no cut
    bool xAxis = true;       // which components of a cut normal are random; others are 0
    bool yAxis = true;
    bool zAxis = true;
    glm::vec2 textureScale{1.0f, 1.0f};  // cap texture mapping
    glm::vec2 textureOffset{0.0f, 0.0f};
};

class FractureCutter {
public:
    /// random draws the normal components (each uniform in [-1, 1], drawn in the
    /// order x, y, z, for the enabled axes only); isConvex builds caps.
    FractureCutter(FragmentData source, const FractureCutOptions& options, RandomRange random,
                   bool isConvex);

    /// The queue holds the requested number of pieces (or more).
    bool IsDone() const { return int(_pieces.size()) >= _options.fragmentCount; }

    /// One cut: the oldest piece is replaced by its top and bottom slices, in
    /// this order at the tail. Does nothing once IsDone.
    void CutNext();

    /// The pieces from head to tail.
    const std::deque<FragmentData>& Pieces() const { return _pieces; }
    /// Moves the pieces out, head to tail; the cutter is empty afterwards.
    std::vector<FragmentData> TakePieces();

private:
    FractureCutOptions _options;
    RandomRange _random;
    bool _isConvex;
    std::deque<FragmentData> _pieces;
};
