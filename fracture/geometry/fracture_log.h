#pragma once
// Log lines of the fracture library. The geometry core knows nothing of the
// engine, so it writes through this small sink; the engine installs a sink that
// forwards into its own log. Not thread-safe: fracturing runs on the game thread.

#include <functional>
#include <string_view>

enum class FractureLogLevel { Info, Warning };

namespace FractureLog {

using Sink = std::function<void(FractureLogLevel, std::string_view)>;

/// Replaces where lines go; an empty sink restores the default (stderr).
/// Returns the previous sink (empty when it was the default).
Sink SetSink(Sink sink);

void Write(FractureLogLevel level, std::string_view message);
inline void Info(std::string_view message) { Write(FractureLogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(FractureLogLevel::Warning, message); }

}  // namespace FractureLog
