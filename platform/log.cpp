/*
 * Drops lines below a minimum level and hands the rest to the installed sink, or to stderr when
 * the sink is empty. Both settings live in function-local statics, built on first use, so logging
 * also works during static initialisation.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogLevel& MinimumLevelRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}

Log::Sink& SinkRef() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevelRef()) return;
    if (const auto& sink = SinkRef()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevelRef() = level; }
LogLevel Log::MinimumLevel() { return MinimumLevelRef(); }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(SinkRef(), std::move(sink)); }

}  // namespace engine
