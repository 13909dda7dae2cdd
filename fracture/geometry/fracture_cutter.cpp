/*
 * Splits pieces through a queue: each cut removes one and appends two, so reaching 4 pieces from
 * one source takes 3 cuts.
 */
#include "fracture/geometry/fracture_cutter.h"

#include <iterator>

#include "fracture/geometry/mesh_slicer.h"

FractureCutter::FractureCutter(FragmentData source, const FractureCutOptions& options,
                               RandomRange random, bool isConvex)
    : _options(options), _random(std::move(random)), _isConvex(isConvex) {
    _pieces.push_back(std::move(source));
}

void FractureCutter::CutNext() {
    // The empty check matters after TakePieces, when IsDone can be false with nothing left to cut.
    if (IsDone() || _pieces.empty()) return;
    FragmentData piece = std::move(_pieces.front());
    _pieces.pop_front();
    // The plane goes through Bounds.center, so the box must match the piece's current vertices.
    piece.CalculateBounds();

    // Drawn in the order x, y, z; the normal is not normalised.
    glm::vec3 normal(0.0f);
    if (_options.xAxis) normal.x = _random(-1.0f, 1.0f);
    if (_options.yAxis) normal.y = _random(-1.0f, 1.0f);
    if (_options.zAxis) normal.z = _random(-1.0f, 1.0f);

    FragmentData top, bottom;
    MeshSlicer::Slice(piece, normal, piece.Bounds.center, _options.textureScale,
                      _options.textureOffset, _isConvex, top, bottom);
    _pieces.push_back(std::move(top));
    _pieces.push_back(std::move(bottom));
}

std::vector<FragmentData> FractureCutter::TakePieces() {
    std::vector<FragmentData> pieces(std::make_move_iterator(_pieces.begin()),
                                     std::make_move_iterator(_pieces.end()));
    // Moving the elements out leaves the queue at its old length, which IsDone would still count.
    _pieces.clear();
    return pieces;
}
