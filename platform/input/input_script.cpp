/*
 * Turns input scripts from JSON into timed events and back. Load() reads a file and hands the text
 * to Parse(), which checks the top level itself and gives each array item to an EventReader;
 * Save() writes what ToJson() builds through EventToJson(). Reading is strict: the first unknown
 * field, bad value or step back in time throws an InputScriptError that names the source and the
 * place, so no partly read script is returned. Both directions share one table of type names.
 */
#include "platform/input/input_script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// Used for reading and writing. A new event type needs an entry here, or TypeName() writes an
// empty name that ReadType() then refuses; IsPointer() must also know it if it carries a position.
constexpr std::pair<const char*, InputEventType> kEventTypes[] = {
    {"pointerDown", InputEventType::PointerDown}, {"pointerMove", InputEventType::PointerMove},
    {"pointerUp", InputEventType::PointerUp},     {"keyDown", InputEventType::KeyDown},
    {"keyUp", InputEventType::KeyUp},
};

const char* TypeName(InputEventType type) {
    for (const auto& [name, value] : kEventTypes) {
        if (value == type) return name;
    }
    return "";
}

// Decides which fields belong to an event, for the reader and the writer alike: position and
// button for pointer events, key for the others.
bool IsPointer(InputEventType type) {
    return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
           type == InputEventType::PointerUp;
}

/// Reads one event, failing with the location of the bad field.
class EventReader {
public:
    EventReader(const std::string& source, size_t index)
        : _where(source + ": events[" + std::to_string(index) + "]") {}

    // For item 3 of run.json, a bad time reads "run.json: events[3].time: expected ...". An empty
    // field drops the dot and blames the whole item. Being [[noreturn]], it lets ReadType() and
    // ReadKey() end without a return value.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw InputScriptError(_where + (field.empty() ? "" : ".") + std::string(field) + ": " +
                               std::string(problem));
    }

    TimedInputEvent Read(const Json& item) const {
        if (!item.is_object()) Fail("", "expected an object");
        // Unknown names are refused so that a misspelt optional field, such as "buton", is
        // reported instead of silently leaving the default.
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string& key = it.key();
            if (key != "time" && key != "type" && key != "position" && key != "button" && key != "key") {
                Fail(key, "unknown field");
            }
        }
        TimedInputEvent timed;
        // The contains() test must come first: operator[] on a const Json does not add a missing
        // key, and using it for one is undefined. The type test likewise guards get<double>().
        if (!item.contains("time") || !item["time"].is_number() || !(item["time"].get<double>() >= 0.0) ||
            !(item["time"].get<double>() <= InputScript::kMaxSeconds)) {
            Fail("time", "expected game seconds (a number from 0 to " +
                             std::to_string(int(InputScript::kMaxSeconds)) + ")");
        }
        timed.time = item["time"].get<double>();
        timed.event.type = ReadType(item);
        if (IsPointer(timed.event.type)) {
            timed.event.position = ReadPosition(item);
            // Optional: without it the button stays 0, the primary one. A value such as 1.0 is
            // refused, since the parser holds it as a floating-point number.
            if (item.contains("button")) {
                const Json& button = item["button"];
                if (!button.is_number_integer() || button.get<int>() < 0 || button.get<int>() > 2) {
                    Fail("button", "expected 0 (primary), 1 (right) or 2 (middle)");
                }
                timed.event.button = button.get<int>();
            }
        } else {
            timed.event.key = ReadKey(item);
        }
        return timed;
    }

private:
    InputEventType ReadType(const Json& item) const {
        if (item.contains("type") && item["type"].is_string()) {
            const std::string name = item["type"].get<std::string>();
            for (const auto& [typeName, value] : kEventTypes) {
                if (name == typeName) return value;
            }
        }
        Fail("type", "expected one of pointerDown, pointerMove, pointerUp, keyDown, keyUp");
    }

    Vector2 ReadPosition(const Json& item) const {
        if (!item.contains("position")) Fail("position", "missing (pixels [x, y] from the bottom-left)");
        const Json& position = item["position"];
        // The order matters: the size is checked before the elements are indexed, and each element
        // is known to be a number before InRange() converts it. Otherwise a string would throw the
        // library's own exception, without the event's location.
        if (!position.is_array() || position.size() != 2 || !position[0].is_number() ||
            !position[1].is_number() || !InRange(position[0]) || !InRange(position[1])) {
            Fail("position", "expected pixels [x, y] from the bottom-left, each within " +
                                 std::to_string(InputScript::kMaxPixels));
        }
        return {position[0].get<float>(), position[1].get<float>()};
    }

    // The limit holds on both sides of zero, so positions left of or below the screen are
    // accepted.
    static bool InRange(const Json& number) {
        const double value = number.get<double>();
        return value >= -InputScript::kMaxPixels && value <= InputScript::kMaxPixels;
    }

    KeyCode ReadKey(const Json& item) const {
        if (item.contains("key") && item["key"].is_string()) {
            // A name that maps to KeyCode::None is refused like an unknown one, so a key event
            // read here always has a real key.
            if (auto key = KeyCodeFromName(item["key"].get<std::string>()); key && *key != KeyCode::None) {
                return *key;
            }
        }
        Fail("key", "expected a key name such as \"Space\", \"Q\" or \"LeftShift\"");
    }

    std::string _where;
};

// The reverse of EventReader::Read(). Button 0 is left out because the reader fills it in again;
// button 2 is written as "button": 2.
Json EventToJson(const TimedInputEvent& timed) {
    Json item = {{"time", timed.time}, {"type", TypeName(timed.event.type)}};
    if (IsPointer(timed.event.type)) {
        item["position"] = {timed.event.position.x, timed.event.position.y};
        if (timed.event.button != 0) item["button"] = timed.event.button;
    } else {
        item["key"] = std::string(KeyCodeName(timed.event.key));
    }
    return item;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    Json root;
    try {
        // The library's exception is turned into an InputScriptError, so callers have one type to
        // catch for bad text and bad content.
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        throw InputScriptError(source + ": not valid JSON: " + error.what());
    }
    if (!root.is_object()) throw InputScriptError(source + ": expected an object with \"events\"");
    InputScript script;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "screen" && it.key() != "events") {
            throw InputScriptError(source + ": " + it.key() + ": unknown field");
        }
    }
    // Optional: without it the script keeps its default size. Sizes are compared as 64-bit values
    // before they are narrowed to int.
    if (root.contains("screen")) {
        const Json& screen = root["screen"];
        const auto isSize = [](const Json& size) {
            return size.is_number_integer() && size.get<int64_t>() > 0 &&
                   size.get<int64_t>() <= InputScript::kMaxPixels;
        };
        if (!screen.is_array() || screen.size() != 2 || !isSize(screen[0]) || !isSize(screen[1])) {
            throw InputScriptError(source + ": screen: expected [width, height] in pixels, each from 1 to " +
                                   std::to_string(InputScript::kMaxPixels));
        }
        script.screenWidth = screen[0].get<int>();
        script.screenHeight = screen[1].get<int>();
    }
    if (!root.contains("events") || !root["events"].is_array()) {
        throw InputScriptError(source + ": events: expected an array of events");
    }
    const Json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const EventReader reader(source, i);
        TimedInputEvent timed = reader.Read(events[i]);
        // Equal times are allowed and keep their order in the file: 0.5 followed by 0.5 passes,
        // 0.5 followed by 0.4 fails. Comparing with the last accepted event is enough to keep the
        // whole list sorted.
        if (!script.events.empty() && timed.time < script.events.back().time) {
            reader.Fail("time", "earlier than the event before it (events must be in time order)");
        }
        script.events.push_back(timed);
    }
    return script;
}

// The outer layout is put together by hand so that each event takes one line; dump() without an
// indent keeps an event on a single line. The screen is written only when both sizes are positive,
// as Parse() would refuse a zero.
std::string InputScript::ToJson() const {
    std::string out = "{\n";
    if (screenWidth > 0 && screenHeight > 0) {
        out += "  \"screen\": [" + std::to_string(screenWidth) + ", " + std::to_string(screenHeight) + "],\n";
    }
    out += "  \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        out += (i == 0 ? "\n    " : ",\n    ") + EventToJson(events[i]).dump();
    }
    // With no events the bracket closes on the same line, giving "events": [].
    out += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

void InputScript::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Closed before the check, because buffered data may reach the disk only now. A failed open or
    // write also leaves the stream in a failed state, so this one test covers all three.
    out.close();
    if (!out) throw InputScriptError(file.string() + ": cannot be written");
}

}  // namespace engine
