#pragma once
// Figures of a run for --stats: frame times, simulated seconds, and the peaks
// of objects, bodies and draw calls. Printed as one JSON line at exit.
//
// Constant memory however long the run: the frame times go into a histogram
// of logarithmic bins (each 1% wider than the last, from 1 µs to 100 s), so
// the p99 is exact to within 1% (and never above the true maximum).

#include <array>
#include <cstdint>
#include <string>

class FrameStats {
public:
    void AddFrame(double frameSeconds, size_t objects, size_t bodies, int drawCalls);
    /// One JSON object; `extra` (already JSON members, "k":v,...) is appended when not empty.
    std::string ToJson(double simulatedSeconds, const std::string& extra = "") const;

    /// The frame time below which `fraction` of the frames lie, in ms (0 with no frames).
    double PercentileMs(double fraction) const;

    static constexpr size_t kBins = 1852;  // log(100 s / 1 µs) / log(1.01), rounded up

private:
    std::array<uint64_t, kBins> _bins{};
    uint64_t _frames = 0;
    double _sumMs = 0.0;
    double _maxMs = 0.0;
    size_t _peakObjects = 0;
    size_t _peakBodies = 0;
    int _peakDrawCalls = 0;
};
