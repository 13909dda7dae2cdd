// The fracture library's log lines ("Ignore mesh", the scale warning, the cap
// triangulation's warning) go to the engine's log once the engine side of the
// library is loaded.

#include "fracture/geometry/fracture_log.h"
#include "platform/log.h"

namespace {

const bool routed = [] {
    FractureLog::SetSink([](FractureLogLevel level, std::string_view message) {
        engine::Log::Write(
            level == FractureLogLevel::Warning ? engine::LogLevel::Warning : engine::LogLevel::Info,
            message);
    });
    return true;
}();

}  // namespace
