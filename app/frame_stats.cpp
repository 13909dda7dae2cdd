/*
 * Collects per-frame figures in fixed memory and formats them as JSON. AddFrame counts each time
 * in a logarithmic bin and keeps sum, maximum and peaks; PercentileMs walks the bins, and ToJson
 * combines both.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kLowestMs = 0.001;
const double kLogStep = std::log(1.01);

size_t BinOf(double ms) {
    // Written as a negation so that NaN lands in bin 0 as well. Above that, 16 ms gives
    // floor(972.87) + 1 = bin 973, whose upper edge is about 16.02 ms.
    if (!(ms > kLowestMs)) return 0;
    const double bin = std::floor(std::log(ms / kLowestMs) / kLogStep) + 1.0;
    // Clamped while still a double, because converting an infinite or huge value to size_t is
    // undefined.
    return size_t(std::min(bin, double(FrameStats::kBins - 1)));
}

/// The upper edge of a bin.
double UpperMs(size_t bin) {
    return kLowestMs * std::exp(kLogStep * double(bin));
}

}  // namespace

void FrameStats::AddFrame(double frameSeconds, size_t objects, size_t bodies, int drawCalls) {
    const double ms = frameSeconds * 1000.0;
    ++_bins[BinOf(ms)];
    ++_frames;
    _sumMs += ms;
    _maxMs = std::max(_maxMs, ms);
    _peakObjects = std::max(_peakObjects, objects);
    _peakBodies = std::max(_peakBodies, bodies);
    _peakDrawCalls = std::max(_peakDrawCalls, drawCalls);
}

// With 200 frames and 0.99 the rank is 198, so the bin holding the 199th shortest frame answers. A
// fraction of 1 is held to the last frame.
double FrameStats::PercentileMs(double fraction) const {
    if (_frames == 0) return 0.0;
    // The frame at this rank of the sorted times, as a sort would pick it.
    const uint64_t rank = std::min(_frames - 1, uint64_t(double(_frames) * fraction));
    uint64_t seen = 0;
    for (size_t bin = 0; bin < kBins; ++bin) {
        seen += _bins[bin];
        if (seen > rank) return std::min(UpperMs(bin), _maxMs);
    }
    return _maxMs;
}

std::string FrameStats::ToJson(double simulatedSeconds, const std::string& extra) const {
    const double mean = _frames ? _sumMs / double(_frames) : 0.0;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{\"frames\":%llu,\"seconds\":%.3f,\"frame_ms\":{\"mean\":%.3f,\"p99\":%.3f,"
                  "\"max\":%.3f},\"objects\":%zu,\"bodies\":%zu,\"draw_calls\":%d",
                  static_cast<unsigned long long>(_frames), simulatedSeconds, mean,
                  PercentileMs(0.99), _maxMs, _peakObjects, _peakBodies, _peakDrawCalls);
    std::string json = buffer;
    if (!extra.empty()) json += "," + extra;
    return json + "}";
}
