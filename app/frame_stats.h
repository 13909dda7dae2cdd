#pragma once
// Figures of a run for --stats: frame times, simulated seconds, and the peaks
// of objects, bodies and draw calls. Printed as one JSON line at exit.

#include <cstdint>
#include <string>
#include <vector>

class FrameStats {
public:
    void AddFrame(double frameSeconds, size_t objects, size_t bodies, int drawCalls);
    /// One JSON object; `extra` (already JSON members, "k":v,...) is appended when not empty.
    std::string ToJson(double simulatedSeconds, const std::string& extra = "") const;

private:
    std::vector<double> _frameMs;
    size_t _peakObjects = 0;
    size_t _peakBodies = 0;
    int _peakDrawCalls = 0;
};
