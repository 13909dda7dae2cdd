#pragma once
// The two index lists of every piece: the source mesh's surface, and the cap
// faces made by cuts (drawn with the inside material).

namespace SlicedMeshSubmesh {
inline constexpr int Default = 0;
inline constexpr int CutFace = 1;
}  // namespace SlicedMeshSubmesh
