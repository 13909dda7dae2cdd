/*
 * Loads an animation state machine from JSON and resolves the state names in it to indexes. Build
 * works in a fixed order: states first, then the default state and the transitions, because
 * FindState can only find states already stored. Each check that fails ends the load through
 * source.Fail with the path of the field, so a controller that is returned has at least one state,
 * unique state names and indexes that are in range or mean any state.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>

#include "platform/content/content_fault.h"
#include "platform/content/resource_source.h"
#include "platform/content/resources.h"

namespace engine {
namespace {

const bool controllerLoader = Resources::RegisterLoader<AnimatorController>(
    "AnimatorController", {".controller.json"}, &AnimatorController::Build);

// The file's spelling of any state; in memory it becomes AnimatorTransition::kAnyState.
constexpr const char* kAnyStateName = "*";

[[noreturn]] void Fail(const ResourceSource& source, const std::string& field,
                       const std::string& problem) {
    source.Fail(field + ": " + problem);
}

// `field` is put directly before the key, so callers pass it with its dot ("states[0].") or empty
// for the top level. The list of expected names is built during the same pass that looks for a
// match.
void CheckKeys(const ResourceSource& source, const Json& object, const std::string& field,
               std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        std::string list;
        for (const char* name : known) {
            found = found || it.key() == name;
            list += list.empty() ? name : std::string(", ") + name;
        }
        if (!found) Fail(source, field + it.key(), "unknown field (expected " + list + ")");
    }
}

std::string ReadText(const ResourceSource& source, const Json& object, const char* key,
                     const std::string& field) {
    if (!object.contains(key)) Fail(source, field + key, "missing");
    const Json& value = object[key];
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(source, field + key, "expected a name");
    return value.get<std::string>();
}

// Only an absent key gives the fallback; a value that is present but unsuitable is an error.
float ReadNumber(const ResourceSource& source, const Json& object, const char* key,
                 const std::string& field, float fallback) {
    if (!object.contains(key)) return fallback;
    const Json& value = object[key];
    if (!FitsFloat(value)) Fail(source, field + key, "expected a number that fits a float");
    return value.get<float>();
}

}  // namespace

// The -1 for an unknown name has the same value as kAnyState, so a caller must test the result
// before storing it as a transition's source.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return int(i);
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Build(const ResourceSource& source) {
    const Json document = source.ReadJson();
    if (!document.is_object()) source.Fail("expected an object");
    CheckKeys(source, document, "", {"defaultState", "states", "transitions"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = source.Path();

    // The default is a null value, so a missing list fails the array test and gets the same
    // message as one of the wrong type.
    const Json& states = document.value("states", Json());
    if (!states.is_array() || states.empty()) Fail(source, "states", "expected a list of states");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string field = "states[" + std::to_string(i) + "].";
        const Json& entry = states[i];
        if (!entry.is_object())
            Fail(source, field.substr(0, field.size() - 1), "expected an object");
        CheckKeys(source, entry, field, {"name", "clip", "speed"});
        AnimatorState state;
        state.name = ReadText(source, entry, "name", field);
        // A state with this name could not be told from the wildcard in a transition's "from".
        if (state.name == kAnyStateName) Fail(source, field + "name", "\"*\" stands for any state");
        // The new state is not stored yet, so this compares it with earlier ones only. Unique
        // names keep every later lookup unambiguous.
        if (controller->FindState(state.name) >= 0)
            Fail(source, field + "name", "\"" + state.name + "\" twice");
        const std::string clip = ReadText(source, entry, "clip", field);
        // A clip that fails to load is reported against this state's "clip" field, with the clip's
        // own message kept as the problem.
        try {
            state.clip = source.Require<AnimationClip>(clip);
        } catch (const ContentError& error) {
            Fail(source, field + "clip", error.what());
        }
        state.speed = ReadNumber(source, entry, "speed", field, 1.0f);
        controller->states.push_back(std::move(state));
    }

    // Without this field the index stays 0, the first state, which exists because an empty list
    // was refused.
    if (document.contains("defaultState")) {
        const std::string name = ReadText(source, document, "defaultState", "");
        controller->defaultState = controller->FindState(name);
        if (controller->defaultState < 0) Fail(source, "defaultState", "no state \"" + name + "\"");
    }

    const Json& transitions = document.value("transitions", Json::array());
    if (!transitions.is_array()) Fail(source, "transitions", "expected a list");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string field = "transitions[" + std::to_string(i) + "].";
        const Json& entry = transitions[i];
        if (!entry.is_object())
            Fail(source, field.substr(0, field.size() - 1), "expected an object");
        CheckKeys(source, entry, field, {"from", "to", "trigger", "duration"});
        AnimatorTransition transition;
        // Leaving out "from" means the same as "*". In both cases the lookup below is skipped and
        // transition.from keeps its initial kAnyState.
        const std::string from =
            entry.contains("from") ? ReadText(source, entry, "from", field) : kAnyStateName;
        if (from != kAnyStateName) {
            transition.from = controller->FindState(from);
            // Without this test a misspelt source would stay -1 and the transition would fire from
            // any state.
            if (transition.from < 0) Fail(source, field + "from", "no state \"" + from + "\"");
        }
        const std::string to = ReadText(source, entry, "to", field);
        transition.to = controller->FindState(to);
        if (transition.to < 0) Fail(source, field + "to", "no state \"" + to + "\"");
        transition.trigger = ReadText(source, entry, "trigger", field);
        // The fallback is the member's own initial value, 0.25 seconds. A duration of 0 is
        // accepted.
        transition.duration = ReadNumber(source, entry, "duration", field, transition.duration);
        if (transition.duration < 0.0f) Fail(source, field + "duration", "must not be negative");
        controller->transitions.push_back(std::move(transition));
    }
    return controller;
}

}  // namespace engine
