#pragma once
// A small leveled log. Lines go to stderr by default; tests and tools can
// install a sink to read or redirect them. Not thread-safe: the game logs
// from its single game thread only.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Lines below this level are dropped before they reach the sink (default: Info).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
