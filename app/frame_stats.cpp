/*
 * Collects one time per frame plus running peaks, and condenses them into a JSON object on
 * request, leaving the stored frames untouched so that more can follow.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

void FrameStats::AddFrame(double frameSeconds, size_t objects, size_t bodies, int drawCalls) {
    _frameMs.push_back(frameSeconds * 1000.0);
    _peakObjects = std::max(_peakObjects, objects);
    _peakBodies = std::max(_peakBodies, bodies);
    _peakDrawCalls = std::max(_peakDrawCalls, drawCalls);
}

std::string FrameStats::ToJson(double simulatedSeconds, const std::string& extra) const {
    double mean = 0, p99 = 0, max = 0;
    if (!_frameMs.empty()) {
        std::vector<double> sorted = _frameMs;
        std::sort(sorted.begin(), sorted.end());
        mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
        // The index is 99% of the count, rounded down: 250 frames give 247, the third largest
        // time. The clamp keeps the index inside the vector.
        p99 = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
        max = sorted.back();
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{\"frames\":%zu,\"seconds\":%.3f,\"frame_ms\":{\"mean\":%.3f,\"p99\":%.3f,"
                  "\"max\":%.3f},\"objects\":%zu,\"bodies\":%zu,\"draw_calls\":%d",
                  _frameMs.size(), simulatedSeconds, mean, p99, max, _peakObjects, _peakBodies,
                  _peakDrawCalls);
    // The object is still open here, so that extra can add its members before the closing brace.
    std::string json = buffer;
    if (!extra.empty()) json += "," + extra;
    return json + "}";
}
