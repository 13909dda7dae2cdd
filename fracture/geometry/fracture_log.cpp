/*
 * Holds one process-wide sink, which SetSink exchanges and Write looks up for each line.
 */
#include "fracture/geometry/fracture_log.h"

#include <cstdio>
#include <utility>

namespace {

// Created on first use, so it also works during static initialisation.
FractureLog::Sink& CurrentSink() {
    static FractureLog::Sink sink;
    return sink;
}

}  // namespace

namespace FractureLog {

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Write(FractureLogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* prefix = level == FractureLogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "[fracture %s] %.*s\n", prefix, int(message.size()), message.data());
}

}  // namespace FractureLog
