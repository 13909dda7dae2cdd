// The replay reader on arbitrary text: a bad file is an InputScriptError, and
// a script it accepts reads back the same from the text it saves.

#include <cstdint>

#include "platform/input/input_script.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(fuzz::AsText(data, size), "fuzz.input.json");
    } catch (const engine::InputScriptError&) {
        return 0;
    }
    const engine::InputScript again = engine::InputScript::Parse(script.ToJson(), "saved");
    if (again.events != script.events || again.screenWidth != script.screenWidth ||
        again.screenHeight != script.screenHeight) {
        fuzz::Fault();
    }
    return 0;
}
