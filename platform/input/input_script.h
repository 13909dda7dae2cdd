#pragma once
// InputScript: timed input events, as a file. Autoplay and tests write them
// by hand, `--record` saves a window run's real events, `--replay` and
// headless tests play them back (ScriptedInput).
//
// Times are game seconds: an event is fed to the first frame whose game time
// is at or after it (the frame at 1/60 s is the first). Positions are pixels
// from the bottom-left corner of a screen of the recorded size.
//
//   {
//     "screen": [1080, 1920],
//     "events": [
//       {"time": 0.5, "type": "pointerDown", "position": [540, 600]},
//       {"time": 0.6, "type": "pointerMove", "position": [560, 700]},
//       {"time": 0.7, "type": "pointerUp", "position": [560, 700], "button": 0},
//       {"time": 1.0, "type": "keyDown", "key": "Space"},
//       {"time": 1.1, "type": "keyUp", "key": "Space"}
//     ]
//   }
//
// "screen" may be left out (the run's own size is kept), "button" defaults to 0.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

/// A script that cannot be read or written; the message names the file and the field.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TimedInputEvent {
    double time = 0.0;  // game seconds
    InputEvent event;

    friend bool operator==(const TimedInputEvent&, const TimedInputEvent&) = default;
};

struct InputScript {
    /// Limits of a file: event times (a day of play) and screen sizes and
    /// positions in pixels. Beyond them a file is refused, not played.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr int kMaxPixels = 65536;

    int screenWidth = 0;  // 0 × 0: not recorded
    int screenHeight = 0;
    std::vector<TimedInputEvent> events;  // in time order

    static InputScript Load(const std::filesystem::path& file);
    /// `source` names the text in error messages.
    static InputScript Parse(std::string_view text, const std::string& source);
    void Save(const std::filesystem::path& file) const;
    /// One event per line, so recordings diff well.
    std::string ToJson() const;
};

}  // namespace engine
