/*
 * Reads a model file and the models it includes into one flat list of parts. ParseFile loads the
 * shared palette and calls ParseModelInto, which reads a file's header and hands its parts to
 * ParsePartList. ParsePart makes the mirror copies, and ParseCopy emits a finished part or
 * recurses, into a group or through ParseInclude into another file. A Scope copied at each level
 * carries transform and colours down, while a FileContext holds what belongs to one file. The
 * include stack and shared palette are members, so one parser can run only one ParseFile at a
 * time.
 */
#include "tools/author/model_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"
#include "tools/author/model_shapes.h"

namespace author {

using engine::Color;
using engine::Json;
namespace fs = std::filesystem;

namespace {

/// A tint (multiply) and a mix towards a colour, from one group or included model.
struct ColorAdjust {
    // The defaults change nothing, since multiplying by 1 and mixing by 0 return the same colour,
    // so a group without tint or mix can add its adjustment too.
    Color tint{1.0f};
    Color mixColor{0.0f};
    float mixAmount = 0.0f;

    // The tint comes before the mix: a channel of 0.8 with tint 0.5 and a mix of 0.25 towards 1
    // becomes 0.4, then 0.4 * 0.75 + 0.25 = 0.55. Alpha passes through untouched.
    Color Apply(const Color& c) const {
        const glm::vec3 tinted = glm::vec3(c) * glm::vec3(tint);
        return {glm::mix(tinted, glm::vec3(mixColor), mixAmount), c.a};
    }
};

constexpr const char* kCommonKeys[] = {"type",     "name",  "comment", "position",
                                       "rotation", "scale", "mirror"};

/// The keys a part of this type may have, besides kCommonKeys.
std::vector<std::string_view> TypeKeys(const std::string& type) {
    // ParsePart refuses a key found neither here nor in kCommonKeys, so a field newly read by
    // ReadShape has to be listed here as well.
    const std::vector<std::string_view> style = {"color", "topColor", "topAngle", "material"};
    auto with = [&](std::initializer_list<std::string_view> own) {
        std::vector<std::string_view> keys = style;
        keys.insert(keys.end(), own);
        return keys;
    };
    if (type == "box" || type == "wedge") return with({"size"});
    if (type == "bevelBox") return with({"size", "bevel"});
    if (type == "cylinder")
        return with({"radius", "radiusTop", "radiusBottom", "height", "sides", "faceRadius"});
    if (type == "cone") return with({"radius", "radiusTop", "height", "sides", "faceRadius"});
    if (type == "sphere") return with({"radius", "subdivisions", "segments", "rings"});
    if (type == "torus") return with({"radius", "tubeRadius", "sides", "tubeSides", "arc"});
    if (type == "extrude") return with({"points", "depth", "segmentColors"});
    if (type == "lathe") return with({"points", "sides", "faceRadius", "loop", "segmentColors"});
    if (type == "group") return with({"parts", "tint", "mix"});
    // An include takes no color or material of its own, because ParseModelInto resets both for the
    // included file.
    if (type == "model") return {"model", "palette", "topColor", "topAngle", "tint", "mix"};
    // An empty list is how ParsePart recognises an unknown type, so a known type must return at
    // least one key.
    return {};
}

constexpr const char* kTypeList =
    "box, bevelBox, cylinder, cone, sphere, wedge, torus, extrude, lathe, group, model";

}  // namespace

// [SECTION] Reading state

struct ModelParser::FileContext {
    std::string file;          // display name of the file being read
    // Fail appends this to its message. For nested includes it already holds the whole chain,
    // nearest includer first.
    std::string includedFrom;  // "" for the model itself
    // Points at a palette local to ParseModelInto, so the context must not be used after that call
    // returns.
    const ModelPalette* palette = nullptr;
    std::vector<std::string> materials;  // this file's slot names
    // If the model already has the slots body and glass and this file lists glass and rubber, this
    // holds 1 and 2.
    std::vector<int> slotOfMaterial;     // this file's slot → the model's slot
    std::string labelPrefix;             // where this file sits in the model, for part labels

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& field,
                           const std::string& message) const {
        throw engine::ContentFault({file, objectPath, field, message + includedFrom});
    }
};

// Each level works on its own copy, so what one part or mirror copy changes does not reach its
// siblings.
struct ModelParser::Scope {
    glm::mat4 transform{1.0f};
    // Stays unset until the file, a group or the part gives a colour; ParseCopy fails on a leaf
    // that still has none.
    std::optional<Color> color;
    int material = -1;  // slot of the current file; -1: the first
    std::optional<Color> topColor;
    float topAngle = 60.0f;
    std::vector<ColorAdjust> adjustments;  // outermost first
    std::string path;                      // part path inside the current file
};

namespace {

/// Typed access to the fields of one JSON object, failing with its location.
class FieldReader {
public:
    using FailFn = std::function<void(const std::string& field, const std::string& message)>;

    FieldReader(const Json& object, FailFn fail) : _object(object), _fail(std::move(fail)) {}

    bool Has(const char* key) const { return _object.contains(key); }
    const Json& At(const char* key) const { return _object.at(key); }

    // std::function cannot carry the noreturn promise, so the abort keeps it for the compiler, and
    // callers may rely on the code after a failed check not running.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        _fail(field, message);
        std::abort();  // _fail always throws
    }

    float Float(const char* key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = At(key);
        // The type test has to come first: get on a value that is not a number would raise the
        // JSON library's own error, without file and field.
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            Fail(key, "must be a number");
        return value.get<float>();
    }

    float RequiredFloat(const char* key) const {
        if (!Has(key)) Fail(key, "is required");
        return Float(key, 0.0f);
    }

    int Int(const char* key, int fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = At(key);
        // A number written as 8.0 counts as floating point and is refused here.
        if (!value.is_number_integer()) Fail(key, "must be a whole number");
        return value.get<int>();
    }

    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!At(key).is_boolean()) Fail(key, "must be true or false");
        return At(key).get<bool>();
    }

    glm::vec3 Vec3(const char* key, const glm::vec3& fallback) const {
        if (!Has(key)) return fallback;
        return Vec3Of(At(key), key);
    }

    glm::vec3 Vec3Of(const Json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 3) Fail(field, "must be three numbers [x, y, z]");
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            if (!value[size_t(i)].is_number() || !std::isfinite(value[size_t(i)].get<double>())) {
                Fail(field, "must be three numbers [x, y, z]");
            }
            v[i] = value[size_t(i)].get<float>();
        }
        return v;
    }

    /// A number for all three axes or three numbers.
    glm::vec3 Scale(const char* key) const {
        if (!Has(key)) return glm::vec3(1.0f);
        // One number is spread over the axes, so 2 becomes (2, 2, 2). Negative factors pass; they
        // mirror the part, and ModelBuilder reverses the face points when the determinant is
        // negative.
        const glm::vec3 scale = At(key).is_number() ? glm::vec3(Float(key, 1.0f)) : Vec3(key, {});
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) Fail(key, "must not be zero");
        return scale;
    }

    std::vector<glm::vec2> Points(const char* key) const {
        if (!Has(key)) Fail(key, "is required");
        const Json& value = At(key);
        if (!value.is_array()) Fail(key, "must be a list of [x, y] points");
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < value.size(); ++i) {
            const Json& p = value[i];
            // The index goes into the field name, so a bad fourth point is reported as points[3].
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                Fail(field, "must be a point [x, y]");
            }
            points.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        return points;
    }

    Color ColorOf(const Json& value, const std::string& field, const ModelPalette& palette) const {
        Color color;
        const std::string error = palette.Resolve(value, color);
        if (!error.empty()) Fail(field, error);
        return color;
    }

    std::optional<Color> OptionalColor(const char* key, const ModelPalette& palette) const {
        if (!Has(key)) return std::nullopt;
        return ColorOf(At(key), key, palette);
    }

    std::string String(const char* key) const {
        if (!Has(key)) Fail(key, "is required");
        if (!At(key).is_string()) Fail(key, "must be a string");
        return At(key).get<std::string>();
    }

private:
    // Only a reference is held, so the JSON object must outlive the reader.
    const Json& _object;
    FailFn _fail;
};

glm::mat4 LocalTransform(const FieldReader& reader) {
    const glm::vec3 position = reader.Vec3("position", glm::vec3(0.0f));
    const glm::vec3 rotation = reader.Vec3("rotation", glm::vec3(0.0f));
    const glm::vec3 scale = reader.Scale("scale");
    // The matrices act on a point from right to left: scale, then rotation, then position. With
    // scale 2, no rotation and position (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(engine::Quat::Euler(rotation)) * glm::scale(glm::mat4(1.0f), scale);
}

/// The axes of "mirror": "x", or a list such as ["x", "z"].
std::vector<int> MirrorAxes(const FieldReader& reader) {
    if (!reader.Has("mirror")) return {};
    const Json& value = reader.At("mirror");
    // A single axis is wrapped in a list so both spellings take the same loop and the same checks.
    const Json list = value.is_array() ? value : Json::array({value});
    std::vector<int> axes;
    for (const Json& axis : list) {
        const std::string name = axis.is_string() ? axis.get<std::string>() : "";
        if (name != "x" && name != "y" && name != "z") {
            reader.Fail("mirror", "must be \"x\", \"y\", \"z\" or a list of them");
        }
        // x, y and z become 0, 1 and 2, which ParsePart uses as vector component indices.
        const int index = name[0] - 'x';
        // A repeated axis would make ParsePart emit several identical mirrored copies in the same
        // place.
        if (std::find(axes.begin(), axes.end(), index) != axes.end()) {
            reader.Fail("mirror", "names the axis '" + name + "' twice");
        }
        axes.push_back(index);
    }
    return axes;
}

ColorAdjust ReadAdjust(const FieldReader& reader, const ModelPalette& palette) {
    ColorAdjust adjust;
    if (reader.Has("tint")) {
        const Json& tint = reader.At("tint");
        // A plain number tints the three channels alike, so 0.8 stands for (0.8, 0.8, 0.8). The
        // alpha given here has no effect, as Apply keeps that of the colour it changes.
        adjust.tint = tint.is_number() ? Color(glm::vec3(reader.Float("tint", 1.0f)), 1.0f)
                                       : reader.ColorOf(tint, "tint", palette);
    }
    if (reader.Has("mix")) {
        const Json& mix = reader.At("mix");
        // The order of these tests matters: mix is const, and indexing a const object with a key
        // it lacks is not allowed, so "amount" is read only after contains has found it.
        if (!mix.is_object() || !mix.contains("color") || !mix.contains("amount") ||
            !engine::FirstUnknownKey(mix, {"color", "amount"}).empty() ||
            !mix["amount"].is_number()) {
            reader.Fail("mix", "must be {\"color\": colour, \"amount\": 0..1}");
        }
        adjust.mixColor = reader.ColorOf(mix["color"], "mix.color", palette);
        adjust.mixAmount = mix["amount"].get<float>();
        if (!(adjust.mixAmount >= 0.0f && adjust.mixAmount <= 1.0f)) {
            reader.Fail("mix.amount", "must be from 0 to 1");
        }
    }
    return adjust;
}

Color Adjusted(Color color, const std::vector<ColorAdjust>& adjustments) {
    // The list is stored outermost first, so walking it backwards applies the innermost group
    // first. An outer group thus recolours what its inner groups have already produced.
    for (auto it = adjustments.rbegin(); it != adjustments.rend(); ++it) color = it->Apply(color);
    return color;
}

// Only presence and JSON types are checked here; ParseCopy passes the result to ModelShapes::Check
// for the rest. A type that matches no branch is read as a lathe, which holds because ParsePart
// has refused unknown types and ParseCopy has dealt with groups and models before this call.
Shape ReadShape(const std::string& type, const FieldReader& reader) {
    auto size = [&] {
        if (!reader.Has("size")) reader.Fail("size", "is required");
        return reader.Vec3("size", {});
    };
    if (type == "box") return BoxShape{size()};
    if (type == "wedge") return WedgeShape{size()};
    if (type == "bevelBox") return BevelBoxShape{size(), reader.RequiredFloat("bevel")};
    if (type == "cylinder" || type == "cone") {
        CylinderShape c;
        const bool cone = type == "cone";
        // A cylinder may omit radius when both end radii are given. A cone must have it, because
        // its key list has no radiusBottom.
        if (!reader.Has("radius") &&
            (cone || !reader.Has("radiusBottom") || !reader.Has("radiusTop"))) {
            reader.Fail("radius", "is required");
        }
        const float radius = reader.Float("radius", 0.0f);
        // The common radius fills whichever end is not given: radius 0.5 with radiusTop 0.3 makes
        // a frustum of 0.5 below and 0.3 above. A cone's top falls back to 0 instead.
        c.radiusBottom = reader.Float("radiusBottom", radius);
        c.radiusTop = reader.Float("radiusTop", cone ? 0.0f : radius);
        c.height = reader.RequiredFloat("height");
        c.sides = reader.Int("sides", c.sides);
        c.faceRadius = reader.Bool("faceRadius", false);
        return c;
    }
    if (type == "sphere") {
        SphereShape s;
        s.radius = reader.RequiredFloat("radius");
        if (reader.Has("subdivisions") && (reader.Has("segments") || reader.Has("rings"))) {
            reader.Fail("subdivisions", "an icosphere (subdivisions) has no segments or rings");
        }
        s.subdivisions = reader.Int("subdivisions", s.subdivisions);
        // One of the two keys is enough to choose the UV sphere, and the other takes its default:
        // segments 12 alone gives 12 segments and 6 rings. Without either, rings stays 0, which
        // marks an icosphere.
        if (reader.Has("segments") || reader.Has("rings")) {
            s.segments = reader.Int("segments", 8);
            s.rings = reader.Int("rings", 6);
        }
        return s;
    }
    if (type == "torus") {
        TorusShape t;
        t.radius = reader.RequiredFloat("radius");
        t.tubeRadius = reader.RequiredFloat("tubeRadius");
        t.sides = reader.Int("sides", t.sides);
        t.tubeSides = reader.Int("tubeSides", t.tubeSides);
        t.arc = reader.Float("arc", t.arc);
        return t;
    }
    if (type == "extrude")
        return ExtrudeShape{reader.Points("points"), reader.RequiredFloat("depth")};
    LatheShape lathe;
    lathe.points = reader.Points("points");
    lathe.sides = reader.Int("sides", lathe.sides);
    lathe.faceRadius = reader.Bool("faceRadius", false);
    lathe.loop = reader.Bool("loop", false);
    return lathe;
}

}  // namespace

// [SECTION] Files

ModelParser::ModelParser(fs::path modelsRoot) : _modelsRoot(std::move(modelsRoot)) {}

// The file truck/Wheel.model.json below the root is named truck/Wheel. A file outside the root has
// a relative path starting with "..", and then only its file name is used, so the name does not
// lead out of the output folder.
std::string ModelParser::ModelName(const fs::path& file) const {
    const fs::path relative = file.lexically_relative(_modelsRoot);
    std::string name = (relative.empty() || *relative.begin() == "..")
                           ? file.filename().generic_string()
                           : relative.generic_string();
    const std::string extension = kExtension;
    // The strict comparison keeps a file named just like the extension from ending up with an
    // empty name.
    if (name.size() > extension.size() && name.ends_with(extension)) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

std::string ModelParser::DisplayName(const fs::path& file) const {
    // Measured from the parent of the root, so messages begin with the models folder's own name.
    const fs::path relative = file.lexically_relative(_modelsRoot.parent_path());
    if (relative.empty() || *relative.begin() == "..") return file.generic_string();
    return relative.generic_string();
}

ModelDescription ModelParser::ParseFile(const fs::path& file) {
    ModelDescription model;
    model.name = ModelName(file);
    // Starting from an empty palette keeps entries of an earlier call on the same parser from
    // showing through.
    _shared = ModelPalette();
    const fs::path palette = _modelsRoot / kPaletteFile;
    if (fs::exists(palette)) {
        const std::string name = DisplayName(palette);
        const Json entries = engine::ParseContentJson(engine::ReadContentText(palette, name), name);
        const std::string error = _shared.AddEntries(entries);
        if (!error.empty()) throw engine::ContentFault({name, "", "", error});
    }
    if (!fs::exists(file))
        throw engine::ContentFault({DisplayName(file), "", "", "does not exist"});
    // Putting the root file on the stack lets ParseInclude catch an include that leads back to it.
    // The assignment also clears entries left by an earlier call that threw, since an exception
    // skips the pop in ParseInclude.
    _includeStack = {fs::weakly_canonical(file)};
    ParseModelInto(file, Scope{}, model, nullptr);
    // Listing the palette as a source makes ModelBaker rebuild the model when a shared colour
    // changes.
    if (fs::exists(palette)) model.sources.push_back(palette);
    return model;
}

void ModelParser::ParseModelInto(const fs::path& file, const Scope& outer, ModelDescription& model,
                                 const Inclusion* inclusion) {
    const bool isRoot = inclusion == nullptr;
    FileContext context;
    context.file = DisplayName(file);
    if (inclusion) {
        context.includedFrom = inclusion->from;
        context.labelPrefix = inclusion->labelPrefix;
    }
    const Json json =
        engine::ParseContentJson(engine::ReadContentText(file, context.file), context.file);
    if (!json.is_object()) context.Fail("", "", "must be a JSON object");
    // Unknown keys fail instead of being ignored, so a misspelt field is noticed.
    const std::string unknown = engine::FirstUnknownKey(
        json, {"comment", "materials", "palette", "color", "closed", "anchors", "parts"});
    if (!unknown.empty()) context.Fail("", unknown, "is not a model field");
    FieldReader reader(json, [&](const std::string& field, const std::string& message) {
        context.Fail("", field, message);
    });

    // This file's palette over the shared one, under the including part's overrides.
    ModelPalette own(&_shared);
    if (reader.Has("palette")) {
        // The file's own entries are resolved against the shared palette only. They cannot see the
        // overrides, which sit in the palette made below.
        const std::string error = own.AddEntries(reader.At("palette"));
        if (!error.empty()) reader.Fail("palette", error);
    }
    // Lookups run through the overrides, the file's own entries and the shared ones, in that
    // order. An override of a name changes parts that use that name, but not own entries defined
    // through it, as those are already stored as plain colours.
    ModelPalette overridden(&own);
    if (inclusion) {
        for (const auto& [name, color] : inclusion->overrides) overridden.Set(name, color);
    }
    context.palette = &overridden;

    // Files that list no materials share one slot called default, as the merge below goes by name.
    context.materials = {"default"};
    if (reader.Has("materials")) {
        const Json& names = reader.At("materials");
        if (!names.is_array() || names.empty())
            reader.Fail("materials", "must be a list of slot names");
        context.materials.clear();
        for (const Json& name : names) {
            if (!name.is_string() || name.get<std::string>().empty()) {
                reader.Fail("materials", "slot names must be non-empty strings");
            }
            if (std::find(context.materials.begin(), context.materials.end(), name) !=
                context.materials.end()) {
                reader.Fail("materials", "names the slot '" + name.get<std::string>() + "' twice");
            }
            context.materials.push_back(name.get<std::string>());
        }
    }
    // Slots of the same name are merged across files. The list only grows at its end, so slot
    // numbers already given to parts stay valid, and the root file's slots come first because it
    // is read first.
    for (const std::string& name : context.materials) {
        auto found = std::find(model.materials.begin(), model.materials.end(), name);
        if (found == model.materials.end()) {
            model.materials.push_back(name);
            // push_back may move the strings and invalidate iterators, so found is taken anew.
            found = model.materials.end() - 1;
        }
        context.slotOfMaterial.push_back(int(found - model.materials.begin()));
    }

    // An included file inherits transform, topColor and adjustments from the including part. Path,
    // material and colour start afresh, since material numbers and part paths mean something only
    // within one file.
    Scope scope = outer;
    scope.path.clear();
    scope.material = -1;
    // A file without a color leaves this unset even when the includer has one, so its parts must
    // then get their colours inside the file.
    scope.color = reader.OptionalColor("color", overridden);

    // closed and anchors count only for the model being parsed. An included file may contain them,
    // so that it can also be baked alone, but they are not read there.
    if (isRoot) {
        model.closed = reader.Bool("closed", false);
        if (reader.Has("anchors")) {
            const Json& anchors = reader.At("anchors");
            if (!anchors.is_object()) reader.Fail("anchors", "must be an object of name → point");
            for (auto it = anchors.begin(); it != anchors.end(); ++it) {
                const std::string field = "anchors." + it.key();
                ModelAnchor anchor{it.key()};
                if (it.value().is_object()) {
                    if (!engine::FirstUnknownKey(it.value(), {"position", "rotation"}).empty()) {
                        reader.Fail(field, "may only have position and rotation");
                    }
                    // The reader for one anchor prefixes its fields, so a fault in the anchor
                    // muzzle is reported at anchors.muzzle.position.
                    FieldReader point(it.value(), [&](const std::string& f, const std::string& m) {
                        context.Fail("", field + "." + f, m);
                    });
                    anchor.position = point.Vec3("position", glm::vec3(0.0f));
                    anchor.rotation = point.Vec3("rotation", glm::vec3(0.0f));
                } else {
                    anchor.position = reader.Vec3Of(it.value(), field);
                }
                model.anchors.push_back(anchor);
            }
        }
    }
    // A model included four times is listed four times; ModelBaker then merely compares the same
    // file's time again.
    model.sources.push_back(file);
    if (!reader.Has("parts")) reader.Fail("parts", "is required");
    ParsePartList(context, reader.At("parts"), "parts", scope, model);
}

// [SECTION] Parts

void ModelParser::ParsePartList(const FileContext& context, const Json& parts,
                                const std::string& field, const Scope& scope,
                                ModelDescription& model) {
    // An empty list is refused for groups as well as files, so a group that adds nothing shows up
    // as an error.
    if (!parts.is_array() || parts.empty())
        context.Fail(scope.path, field, "must be a non-empty list of parts");
    for (size_t i = 0; i < parts.size(); ++i) {
        Scope child = scope;
        const Json& part = parts[i];
        // Paths grow with the nesting, for example parts[2] "hull" / parts[0] for the first part
        // of the group hull.
        child.path =
            (scope.path.empty() ? "" : scope.path + " / ") + field + "[" + std::to_string(i) + "]";
        // A name of the wrong type is left out of the path here and reported by ParsePart, which
        // can then still say where it stands.
        if (part.is_object() && part.contains("name") && part["name"].is_string()) {
            child.path += " \"" + part["name"].get<std::string>() + "\"";
        }
        ParsePart(context, part, child, model);
    }
}

void ModelParser::ParsePart(const FileContext& context, const Json& part, const Scope& scope,
                            ModelDescription& model) {
    if (!part.is_object()) context.Fail(scope.path, "", "must be an object");
    if (!part.contains("type") || !part["type"].is_string()) {
        context.Fail(scope.path, "type", std::string("is required: one of ") + kTypeList);
    }
    const std::string type = part["type"].get<std::string>();
    const std::vector<std::string_view> typeKeys = TypeKeys(type);
    if (typeKeys.empty())
        context.Fail(scope.path, "type", "'" + type + "' is not one of " + kTypeList);
    // The keys are checked before any value is read, so a field that belongs to another type, such
    // as bevel on a box, fails by name.
    for (auto it = part.begin(); it != part.end(); ++it) {
        const bool common = std::find(std::begin(kCommonKeys), std::end(kCommonKeys), it.key()) !=
                            std::end(kCommonKeys);
        if (!common && std::find(typeKeys.begin(), typeKeys.end(), it.key()) == typeKeys.end()) {
            context.Fail(scope.path, it.key(), "is not a field of a " + type + " part");
        }
    }
    if (part.contains("name") && !part["name"].is_string())
        context.Fail(scope.path, "name", "must be a string");

    FieldReader reader(part, [&](const std::string& field, const std::string& message) {
        context.Fail(scope.path, field, message);
    });
    const std::vector<int> axes = MirrorAxes(reader);
    // The part itself, then one copy for each combination of the mirror axes.
    for (int combination = 0; combination < (1 << axes.size()); ++combination) {
        Scope copy = scope;
        glm::vec3 flip(1.0f);
        std::string suffix;
        // Bit a of combination stands for axes[a]. With ["x", "z"] the values 0 to 3 give the part
        // itself and its copies mirrored in x, in z and in both.
        for (size_t a = 0; a < axes.size(); ++a) {
            if (combination & (1 << a)) {
                flip[axes[a]] = -1.0f;
                suffix += char('x' + axes[a]);
            }
        }
        if (!suffix.empty()) copy.path += " (mirror " + suffix + ")";
        // ParseCopy multiplies the part's own transform on the right of this, so the flip acts
        // after it and mirrors in the parent's space: a part at x = 2 gets its copy at x = -2.
        copy.transform = scope.transform * glm::scale(glm::mat4(1.0f), flip);
        // Each copy is read from the JSON again, so a mirrored group or include parses its whole
        // content once per copy.
        ParseCopy(context, part, type, copy, model);
    }
}

void ModelParser::ParseCopy(const FileContext& context, const Json& part, const std::string& type,
                            const Scope& scope, ModelDescription& model) {
    FieldReader reader(part, [&](const std::string& field, const std::string& message) {
        context.Fail(scope.path, field, message);
    });
    Scope inner = scope;
    inner.transform = scope.transform * LocalTransform(reader);
    // An enclosing topColor wins (a snow cover over a whole included model).
    if (reader.Has("topAngle") && !reader.Has("topColor"))
        reader.Fail("topAngle", "needs a topColor");
    // Colour and angle travel as a pair: under an enclosing topColor this part's own topColor and
    // topAngle are both passed over.
    if (!inner.topColor && reader.Has("topColor")) {
        inner.topColor = reader.OptionalColor("topColor", *context.palette);
        inner.topAngle = reader.Float("topAngle", 60.0f);
        if (!(inner.topAngle >= 0.0f && inner.topAngle <= 180.0f)) {
            reader.Fail("topAngle", "must be from 0 to 180 degrees");
        }
    }
    // Includes branch off before color and material, two keys that TypeKeys does not allow on
    // them.
    if (type == "model") {
        ParseInclude(context, part, inner, model);
        return;
    }
    if (reader.Has("color"))
        inner.color = reader.ColorOf(reader.At("color"), "color", *context.palette);
    if (reader.Has("material")) {
        const Json& material = reader.At("material");
        if (material.is_number_integer()) {
            inner.material = material.get<int>();
            // The number counts this file's slots, not the model's; slotOfMaterial translates it
            // when the leaf is stored.
            if (inner.material < 0 || inner.material >= int(context.materials.size())) {
                reader.Fail("material",
                            "slot " + std::to_string(inner.material) + " is not among the " +
                                std::to_string(context.materials.size()) + " material slots");
            }
        } else if (material.is_string()) {
            const auto found =
                std::find(context.materials.begin(), context.materials.end(), material);
            if (found == context.materials.end()) {
                reader.Fail("material",
                            "'" + material.get<std::string>() + "' is not a slot in materials");
            }
            inner.material = int(found - context.materials.begin());
        } else {
            reader.Fail("material", "must be a slot name or number");
        }
    }
    if (type == "group") {
        // The group's adjustment is only recorded here and applied at the leaves. Its color is an
        // unadjusted default in inner.color, so each leaf is tinted once, whether its colour comes
        // from itself or from the group.
        inner.adjustments.push_back(ReadAdjust(reader, *context.palette));
        if (!reader.Has("parts")) reader.Fail("parts", "is required");
        ParsePartList(context, reader.At("parts"), "parts", inner, model);
        return;
    }

    ModelPart leaf;
    leaf.shape = ReadShape(type, reader);
    const std::string shapeError = ModelShapes::Check(leaf.shape);
    if (!shapeError.empty()) {
        // The error text has the form "field: message"; splitting it at the first ": " lets the
        // fault name the field.
        const size_t colon = shapeError.find(": ");
        reader.Fail(shapeError.substr(0, colon), shapeError.substr(colon + 2));
    }
    // The determinant is the factor by which volume changes: a uniform scale of 0.001 gives 1e-9
    // and passes, 0.00001 gives 1e-15 and fails. Scale refuses only exact zeros on one part, while
    // this sees the product over all enclosing groups.
    if (std::abs(glm::determinant(glm::mat3(inner.transform))) < 1e-12f) {
        reader.Fail("scale", "flattens the part (its transform has no volume)");
    }
    if (!inner.color) reader.Fail("color", "is missing (set it on the part, a group or the model)");
    leaf.label = context.labelPrefix + scope.path + " (" + type + ")";
    leaf.transform = inner.transform;
    leaf.color = Adjusted(*inner.color, inner.adjustments);
    if (reader.Has("segmentColors")) {
        const Json& colors = reader.At("segmentColors");
        if (!colors.is_array())
            reader.Fail("segmentColors", "must be a list of colours (null keeps the part colour)");
        for (size_t i = 0; i < colors.size(); ++i) {
            const Color c =
                colors[i].is_null()
                    ? *inner.color
                    : reader.ColorOf(colors[i], "segmentColors[" + std::to_string(i) + "]",
                                     *context.palette);
            leaf.segmentColors.push_back(Adjusted(c, inner.adjustments));
        }
    }
    // The top colour goes through all adjustments around the leaf, including those of groups
    // inside the one that set it.
    if (inner.topColor) leaf.topColor = Adjusted(*inner.topColor, inner.adjustments);
    leaf.topAngle = inner.topAngle;
    // A material of -1 means none was chosen and takes the file's first slot, whose number in the
    // model need not be 0.
    leaf.materialSlot = context.slotOfMaterial[size_t(std::max(inner.material, 0))];
    model.parts.push_back(std::move(leaf));
}

void ModelParser::ParseInclude(const FileContext& context, const Json& part, const Scope& scope,
                               ModelDescription& model) {
    FieldReader reader(part, [&](const std::string& field, const std::string& message) {
        context.Fail(scope.path, field, message);
    });
    const std::string name = reader.String("model");
    const fs::path relative(name);
    // The path is tested by component, so "a/../b" is refused while "a..b" is accepted.
    // Backslashes are refused because they separate folders only on Windows, and a name should
    // mean the same file on each platform.
    if (name.empty() || relative.is_absolute() || name.find('\\') != std::string::npos ||
        std::any_of(relative.begin(), relative.end(),
                    [](const fs::path& p) { return p == ".."; })) {
        reader.Fail(
            "model",
            "'" + name +
                "' must be a model name inside the models folder, such as \"truck/TruckWheel\"");
    }
    const fs::path file = _modelsRoot / (name + kExtension);
    if (!fs::exists(file))
        reader.Fail("model", "no model '" + name + "' (" + DisplayName(file) + ")");
    // The canonical form makes different spellings of one file, such as truck/./Wheel and
    // truck/Wheel, compare equal on the stack.
    const fs::path canonical = fs::weakly_canonical(file);
    // The stack holds just the files being read at this moment. Including one wheel several times
    // side by side is therefore fine, while a model that reaches itself through others is stopped
    // before the recursion runs without end.
    if (std::find(_includeStack.begin(), _includeStack.end(), canonical) != _includeStack.end()) {
        reader.Fail("model", "'" + name + "' includes itself");
    }

    Scope inner = scope;
    // Added after the adjustments of this file's groups and before those inside the included
    // model, so it acts on colours the included model has finished, and this file's groups act on
    // the result.
    inner.adjustments.push_back(ReadAdjust(reader, *context.palette));
    Inclusion inclusion;
    // This file's own includedFrom goes at the end, so a message names the nearest includer first
    // and the root model last.
    inclusion.from =
        " (included by " + context.file + " " + scope.path + ")" + context.includedFrom;
    inclusion.labelPrefix = context.labelPrefix + scope.path + " (model \"" + name + "\") / ";
    // Palette overrides are written in this file's colours and win over the included
    // model's own entries.
    if (reader.Has("palette")) {
        const Json& palette = reader.At("palette");
        if (!palette.is_object()) reader.Fail("palette", "must be an object of name → colour");
        for (auto it = palette.begin(); it != palette.end(); ++it) {
            inclusion.overrides[it.key()] =
                reader.ColorOf(it.value(), "palette." + it.key(), *context.palette);
        }
    }
    _includeStack.push_back(canonical);
    // The included parts go straight into the same model, and the inclusion is passed as a pointer
    // to a local that lives until this call returns.
    ParseModelInto(file, inner, model, &inclusion);
    _includeStack.pop_back();
}

}  // namespace author
