#pragma once
// The reflection table: every component type that scene and prefab files may
// name is registered with its type name, a factory and its authored fields.
// Loading sets fields through it; Instantiate copies them through it.
//
// In the component's .cpp, at namespace scope:
//
//   RIDGEFIRE_COMPONENT(ArtilleryController,
//       RF_FIELD(powerShotMin), RF_FIELD(powerShotMax), RF_FIELD(canon));
//
// A component deriving from another registered one lists only its own fields:
//
//   RIDGEFIRE_COMPONENT_DERIVED(WinController, MenuController, RF_FIELD(title));
//
// Field types: bool, integers, float, double, std::string, Vector2/3/4 (and
// Color), Quaternion (authored as Euler degrees), enums (by name when they
// have EnumTraits, else by number), Ref<T> to objects/components/transforms,
// std::vector of any of these, and structs with StructTraits
// (RIDGEFIRE_STRUCT). Other modules add codecs by specialising FieldCodec.
//
// Authored JSON: numbers, strings, [x, y, z] arrays; a reference is
// {"ref": <object id>} (optionally with "path": "Child/Grandchild") or null.

#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {

using Json = nlohmann::json;

/// Bad content: carries a message that names the file, object path and field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What field readers need from the loader: references to other objects of
/// the file being read, and a way to fail with the current location.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object a reference names ({"ref": id, "path": "..."}); throws ContentError
    /// when it names nothing.
    virtual GameObject& ResolveObject(const Json& reference) = 0;
    /// "file: object path: Component.field" of what is being read.
    virtual std::string Location() const = 0;
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// Maps the objects of an original subtree to their clones while copying fields.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    /// The clone of `original` when it lies inside the cloned subtree, else `original`.
    virtual GameObject* Map(GameObject* original) const = 0;
};

// [SECTION] Codecs

template <class T, class Enable = void>
struct FieldCodec;  // no codec for this field type: specialise FieldCodec<T>

/// Names of an enum's values, for enums authored by name.
///   template <> struct engine::EnumTraits<BulletType> {
///       static constexpr std::pair<const char*, BulletType> values[] = {{"CLASSIC", ...}, ...};
///   };
template <class E>
struct EnumTraits;

template <class T, class = void>
struct HasEnumTraits : std::false_type {};
template <class T>
struct HasEnumTraits<T, std::void_t<decltype(EnumTraits<T>::values)>> : std::true_type {};

template <class Owner>
struct MemberField {
    const char* name;
    std::function<void(Owner&, const Json&, LoadContext&)> read;
    std::function<void(Owner&, const Owner&, const CloneContext&)> copy;
};

template <class Owner, class C, class M>
MemberField<Owner> MakeField(const char* name, M C::*member) {
    return {name,
            [member](Owner& owner, const Json& value, LoadContext& context) {
                FieldCodec<M>::Read(value, owner.*member, context);
            },
            [member](Owner& to, const Owner& from, const CloneContext& context) {
                FieldCodec<M>::Copy(to.*member, from.*member, context);
            }};
}

/// Fields of a plain struct authored as a JSON object (see RIDGEFIRE_STRUCT).
template <class T>
struct StructTraits;

template <class T, class = void>
struct HasStructTraits : std::false_type {};
template <class T>
struct HasStructTraits<T, std::void_t<decltype(StructTraits<T>::Fields())>> : std::true_type {};

template <class T>
struct PlainCopy {
    static void Copy(T& to, const T& from, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const Json& value, bool& out, LoadContext& context) {
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else if (value.is_number_integer()) {
            out = value.get<int64_t>() != 0;
        } else {
            context.Fail("expected true or false");
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    static void Read(const Json& value, T& out, LoadContext& context) {
        constexpr double lowest = double(std::numeric_limits<T>::lowest());
        constexpr double highest = double(std::numeric_limits<T>::max());
        if (value.is_number_unsigned()) {
            const uint64_t number = value.get<uint64_t>();
            if (double(number) > highest) context.Fail("number out of range");
            out = T(number);
        } else if (value.is_number_integer()) {
            const int64_t number = value.get<int64_t>();
            if (double(number) < lowest || double(number) > highest) {
                context.Fail("number out of range");
            }
            out = T(number);
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            if (!(number >= lowest && number <= highest)) context.Fail("number out of range");
            if (number != std::trunc(number)) context.Fail("expected a whole number");
            out = T(number);
        } else {
            context.Fail("expected a whole number");
        }
    }
};

/// A number a float holds: finite and within the float range ("3.5e38" would
/// be infinity as a float, then NaN in the game).
bool FitsFloat(const Json& value);
/// A number of a content file as a float (FitsFloat), else the load fails.
float ReadFloat(const Json& value, LoadContext& context, std::string_view expected);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static void Read(const Json& value, T& out, LoadContext& context) {
        out = T(ReadFloat(value, context, "expected a number"));
    }
};

/// The longest text a content field may hold.
inline constexpr size_t kMaxContentText = 4096;
/// A short quote of a text for messages: at most 40 characters and "...".
std::string Excerpt(std::string_view text);

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& value, std::string& out, LoadContext& context) {
        if (!value.is_string()) context.Fail("expected a text");
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxContentText) {
            context.Fail("text longer than " + std::to_string(kMaxContentText) + " characters (\"" +
                         Excerpt(text) + "\")");
        }
        out = text;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    static void Read(const Json& value, glm::vec<N, float, glm::defaultp>& out,
                     LoadContext& context) {
        if (!value.is_array() || value.size() != size_t(N)) {
            context.Fail("expected an array of " + std::to_string(N) + " numbers");
        }
        for (glm::length_t i = 0; i < N; ++i) {
            out[i] = ReadFloat(value[size_t(i)], context,
                               "expected an array of " + std::to_string(N) + " numbers");
        }
    }
};

/// Rotations are authored as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static void Read(const Json& value, Quaternion& out, LoadContext& context);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(const Json& value, E& out, LoadContext& context) {
        if (value.is_number_integer()) {
            using Underlying = std::underlying_type_t<E>;
            const int64_t number = value.get<int64_t>();
            bool known = number >= int64_t(std::numeric_limits<Underlying>::lowest()) &&
                         number <= int64_t(std::numeric_limits<Underlying>::max());
            if constexpr (HasEnumTraits<E>::value) {
                known = false;
                for (const auto& entry : EnumTraits<E>::values) {
                    known = known || int64_t(entry.second) == number;
                }
            }
            if (!known) context.Fail("no enumeration value is " + std::to_string(number));
            out = E(number);
            return;
        }
        if constexpr (HasEnumTraits<E>::value) {
            if (value.is_string()) {
                const std::string name = Excerpt(value.get<std::string>());
                for (const auto& [valueName, enumValue] : EnumTraits<E>::values) {
                    if (name == valueName) {
                        out = enumValue;
                        return;
                    }
                }
                std::string known;
                for (const auto& entry : EnumTraits<E>::values) {
                    known += known.empty() ? "" : ", ";
                    known += entry.first;
                }
                context.Fail("unknown value \"" + name + "\" (expected one of " + known + ")");
            }
        }
        context.Fail("expected an enumeration value");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& value, std::vector<T>& out, LoadContext& context) {
        if (!value.is_array()) context.Fail("expected an array");
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) FieldCodec<T>::Read(value[i], out[i], context);
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const CloneContext& context) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(to[i], from[i], context);
    }
};

namespace reflection_detail {
/// The component of `type` at the same position on `clone` as `original` has on its object.
Component* MatchComponent(const Component& original, GameObject& clone);
}  // namespace reflection_detail

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, LoadContext& context) {
        if (value.is_null()) {
            out.Reset();
            return;
        }
        GameObject& object = context.ResolveObject(value);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(&object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = Ref<Transform>(&object.transform());
        } else {
            T* component = object.GetComponent<T>();
            if (!component) {
                context.Fail("object \"" + object.Name() + "\" has no component of the referenced type");
            }
            out = Ref<T>(component);
        }
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneContext& context) {
        T* target = from.Get();
        if (!target) {
            to = from;  // keeps an empty or dead handle as it is
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            to = Ref<GameObject>(context.Map(target));
        } else if constexpr (std::is_same_v<T, Transform>) {
            to = Ref<Transform>(&context.Map(&target->gameObject())->transform());
        } else {
            GameObject* mapped = context.Map(&target->gameObject());
            if (mapped == &target->gameObject()) {
                to = from;
            } else {
                to = Ref<T>(static_cast<T*>(reflection_detail::MatchComponent(*target, *mapped)));
            }
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<HasStructTraits<T>::value>> {
    static void Read(const Json& value, T& out, LoadContext& context) {
        if (!value.is_object()) context.Fail("expected an object");
        const auto& fields = StructTraits<T>::Fields();
        for (auto it = value.begin(); it != value.end(); ++it) {
            const MemberField<T>* field = nullptr;
            for (const auto& candidate : fields) {
                if (it.key() == candidate.name) field = &candidate;
            }
            if (!field) context.Fail("unknown field \"" + it.key() + "\"");
            field->read(out, it.value(), context);
        }
    }
    static void Copy(T& to, const T& from, const CloneContext& context) {
        for (const auto& field : StructTraits<T>::Fields()) field.copy(to, from, context);
    }
};

// [SECTION] The registry

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, const CloneContext&)> copy;
};

struct TypeInfo {
    std::string name;
    std::string baseName;  // registered base type whose fields are inherited, or ""
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    uint32_t callbacks = 0;
    std::vector<FieldInfo> fields;  // own fields only; see TypeRegistry::FindField
};

class TypeRegistry {
public:
    static uint32_t Register(TypeInfo info);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Get(uint32_t index);
    /// The registry index of a component's dynamic type, or UINT32_MAX.
    static uint32_t IndexOf(const Component& component);
    static std::string_view NameOf(uint32_t index);
    /// A field of the type or of its registered bases, or null.
    static const FieldInfo* FindField(const TypeInfo& type, std::string_view field);
    /// Every field of the type, bases first.
    static std::vector<const FieldInfo*> AllFields(const TypeInfo& type);
    /// Adds a component of a registered type to an object.
    static Component& Add(GameObject& object, const TypeInfo& type);
    static const std::vector<TypeInfo>& All();
};

template <class T>
struct ComponentRegistration {
    ComponentRegistration(const char* name, const char* baseName,
                          std::vector<MemberField<T>> (*fields)()) {
        TypeInfo info;
        info.name = name;
        info.baseName = baseName;
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.callbacks = Component::CallbacksOf<T>();
        for (auto& field : fields()) {
            info.fields.push_back(
                {field.name,
                 [read = field.read](Component& c, const Json& v, LoadContext& context) {
                     read(static_cast<T&>(c), v, context);
                 },
                 [copy = field.copy](Component& to, const Component& from,
                                     const CloneContext& context) {
                     copy(static_cast<T&>(to), static_cast<const T&>(from), context);
                 }});
        }
        TypeRegistry::Register(std::move(info));
    }
};

}  // namespace engine

#define RIDGEFIRE_CONCAT_INNER(a, b) a##b
#define RIDGEFIRE_CONCAT(a, b) RIDGEFIRE_CONCAT_INNER(a, b)

/// A field of the type being registered, by member name.
#define RF_FIELD(member) ::engine::MakeField<ThisType>(#member, &ThisType::member)

#define RIDGEFIRE_COMPONENT(TYPE, ...) RIDGEFIRE_COMPONENT_DERIVED(TYPE, , __VA_ARGS__)

#define RIDGEFIRE_COMPONENT_DERIVED(TYPE, BASE, ...)                                       \
    static const ::engine::ComponentRegistration<TYPE> RIDGEFIRE_CONCAT(                   \
        ridgefireComponent_, __LINE__) {                                                   \
        #TYPE, #BASE, [] {                                                                 \
            using ThisType [[maybe_unused]] = TYPE;                                        \
            return std::vector<::engine::MemberField<TYPE>>{__VA_ARGS__};                  \
        }                                                                                  \
    }

/// Makes a struct authorable as a field; use at global scope after the struct.
#define RIDGEFIRE_STRUCT(TYPE, ...)                                                        \
    template <>                                                                            \
    struct engine::StructTraits<TYPE> {                                                    \
        static const std::vector<::engine::MemberField<TYPE>>& Fields() {                  \
            using ThisType [[maybe_unused]] = TYPE;                                        \
            static const std::vector<::engine::MemberField<TYPE>> fields{__VA_ARGS__};     \
            return fields;                                                                 \
        }                                                                                  \
    }
