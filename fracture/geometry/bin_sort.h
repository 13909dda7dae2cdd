#pragma once
// Orders points along a serpentine path through an n × n grid of bins, so that
// consecutive points of the result lie close together.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

/// Anything BinSort can order: an int32 bin number, read and written.
template <class T>
concept IBinSortable = requires(T item) {
    { item.bin } -> std::convertible_to<int32_t>;
    item.bin = int32_t{};
};

namespace BinSort {

/// Bin of row i, column j: rows run left to right when even and right to left
/// when odd, so consecutive bins are neighbours.
inline int32_t GetBinNumber(int32_t i, int32_t j, int32_t n) {
    return (i % 2 == 0) ? i * n + j : (i + 1) * n - j - 1;
}

/// Stable counting sort of the first min(input.size(), lastIndex) elements by
/// bin; the elements after them keep their positions. With fewer than two bins
/// the input comes back unchanged.
template <IBinSortable T>
std::vector<T> Sort(const std::vector<T>& input, int32_t lastIndex, int32_t binCount) {
    if (binCount < 2) return input;
    const size_t m = std::min(input.size(), size_t(std::max(lastIndex, 0)));
    std::vector<int32_t> count(size_t(binCount), 0);
    for (size_t i = 0; i < m; ++i) ++count[size_t(input[i].bin)];
    for (size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
    std::vector<T> output(input.size());
    for (size_t i = m; i-- > 0;) output[size_t(--count[size_t(input[i].bin)])] = input[i];
    for (size_t i = m; i < input.size(); ++i) output[i] = input[i];
    return output;
}

}  // namespace BinSort
