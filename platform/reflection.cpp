/*
 * Keeps the process-wide table of component types and the non-template parts of reading fields.
 * Registration appends a type and indexes it by name and by C++ type; later lookups turn a name,
 * an index or a live component back into its entry. Inherited fields are found by following base
 * names through the same table, and readers report bad content by throwing through the load
 * context.
 */
#include "platform/reflection.h"

#include <cmath>
#include <limits>

#include <unordered_map>

#include "platform/game_object.h"

namespace engine {
namespace {

struct Registry {
    std::vector<TypeInfo> types;
    std::unordered_map<std::string, uint32_t> byName;
    std::unordered_map<std::type_index, uint32_t> byType;
};

// Built on first use, because registrations run from static constructors in other source files,
// whose order is not fixed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void LoadContext::Fail(std::string_view problem) const {
    throw ContentError(Location() + ": " + std::string(problem));
}

bool FitsFloat(const Json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && std::abs(number) <= double(std::numeric_limits<float>::max());
}

// The kind is tested first, so a string gets the caller's message and 1e39 gets the range message.
// Fail throws, so the conversion is reached only with a value that fits.
float ReadFloat(const Json& value, LoadContext& context, std::string_view expected) {
    if (!value.is_number()) context.Fail(std::string(expected));
    if (!FitsFloat(value)) context.Fail("number out of range for a float");
    return value.get<float>();
}

std::string Excerpt(std::string_view text) {
    constexpr size_t kLength = 40;
    if (text.size() <= kLength) return std::string(text);
    return std::string(text.substr(0, kLength)) + "...";
}

void FieldCodec<Quaternion>::Read(const Json& value, Quaternion& out, LoadContext& context) {
    Vector3 euler;
    FieldCodec<Vector3>::Read(value, euler, context);
    out = Quat::Euler(euler);
}

namespace reflection_detail {

// Pairs components by list position, so the clone must hold its components in the original's
// order. Null when the clone's list is too short.
Component* MatchComponent(const Component& original, GameObject& clone) {
    const auto& from = original.gameObject().Components();
    const auto& to = clone.Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].get() == &original) return to[i].get();
    }
    return nullptr;
}

}  // namespace reflection_detail

uint32_t TypeRegistry::Register(TypeInfo info) {
    Registry& registry = TheRegistry();
    const auto index = uint32_t(registry.types.size());
    // The name is read here, before info is moved into the table.
    registry.byName[info.name] = index;
    registry.byType.emplace(info.type, index);
    registry.types.push_back(std::move(info));
    return index;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : &registry.types[it->second];
}

// UINT32_MAX, which IndexOf returns for an unregistered type, is out of range here and gives null,
// so NameOf gives an empty name.
const TypeInfo* TypeRegistry::Get(uint32_t index) {
    const Registry& registry = TheRegistry();
    return index < registry.types.size() ? &registry.types[index] : nullptr;
}

uint32_t TypeRegistry::IndexOf(const Component& component) {
    const Registry& registry = TheRegistry();
    auto it = registry.byType.find(typeid(component));
    return it == registry.byType.end() ? UINT32_MAX : it->second;
}

std::string_view TypeRegistry::NameOf(uint32_t index) {
    const TypeInfo* info = Get(index);
    return info ? std::string_view(info->name) : std::string_view{};
}

const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view field) {
    // Starts at the type itself, so its own field hides a base field of the same name.
    for (const TypeInfo* t = &type; t; t = t->baseName.empty() ? nullptr : Find(t->baseName)) {
        for (const FieldInfo& info : t->fields) {
            if (info.name == field) return &info;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeRegistry::AllFields(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->baseName.empty() ? nullptr : Find(t->baseName)) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> fields;
    // The chain runs from derived to base; walking it backwards puts base fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& info : (*it)->fields) fields.push_back(&info);
    }
    return fields;
}

Component& TypeRegistry::Add(GameObject& object, const TypeInfo& type) {
    const Registry& registry = TheRegistry();
    // The index is the distance from the table's start, so type must be the table's own element,
    // not a copy.
    const auto index = uint32_t(&type - registry.types.data());
    return object.AttachComponent(type.create(), type.callbacks, index);
}

const std::vector<TypeInfo>& TypeRegistry::All() { return TheRegistry().types; }

}  // namespace engine
