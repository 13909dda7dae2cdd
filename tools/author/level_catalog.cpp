/*
 * Loads the level catalogue from JSON into a LevelCatalog and looks kinds up by name. Load parses
 * the text, checks the document's keys and copies the scene objects across as raw JSON, leaving
 * their placeholders untouched; ReadKind does the same for one kind and fills in defaults. Content
 * that does not fit ends the load through LevelJson's Fail, so a caller never receives a half-read
 * catalogue.
 */
#include "tools/author/level_catalog.h"

#include "platform/content/content_json.h"
#include "tools/author/level_json.h"

namespace author {

namespace {

/// A scene object of the catalogue: an object with at least a prefab or a name.
engine::Json SceneObject(const LevelJson& json) {
    // Null is told apart from other wrong types, so an absent field is reported as missing rather
    // than as malformed.
    if (!json.Value().is_object())
        json.Fail(json.Value().is_null() ? "missing" : "expected a scene object");
    if (!json.Has("prefab") && !json.Has("name"))
        json.Fail("a scene object needs a \"prefab\" or a \"name\"");
    return json.Value();
}

ActorKind ReadKind(const std::string& name, const LevelJson& json) {
    json.RequireKeys({"comment", "instance", "moverOverrides", "target", "protected", "building",
                      "footprint", "faceGun"});
    ActorKind kind;
    kind.name = name;
    kind.instance = SceneObject(json["instance"]);
    if (json.Has("moverOverrides")) {
        json["moverOverrides"].RequireArray();
        kind.moverOverrides = json["moverOverrides"].Value();
    }
    kind.target = json.Bool("target", false);
    kind.protectedKind = json.Bool("protected", false);
    kind.building = json.Bool("building", false);
    // Leaving the footprint out gives 2 metres of flat ground; a kind that wants none has to say
    // 0.
    kind.footprint = json.Has("footprint") ? json["footprint"].Float(0.0f) : 2.0f;
    kind.faceGun = json.Bool("faceGun", true);
    if (kind.target && kind.protectedKind)
        json.Fail("a kind cannot be both a target and protected");
    return kind;
}

}  // namespace

// The reference points into kinds and stays good as long as the catalogue does. A failed lookup is
// reported against the level file and field that used the name, not against the catalogue. Fail
// must not return, as no value is returned after it.
const ActorKind& LevelCatalog::Kind(const std::string& name, const std::string& levelFile,
                                    const std::string& field) const {
    const auto it = kinds.find(name);
    if (it != kinds.end()) return it->second;
    LevelJson(engine::Json(name), levelFile, field)
        .Fail("unknown kind \"" + name + "\" (not in " + file + ")");
}

LevelCatalog LevelCatalog::Load(const std::filesystem::path& path, const std::string& displayName) {
    const engine::Json document =
        engine::ParseContentJson(engine::ReadContentText(path, displayName), displayName);
    const LevelJson json(document, displayName, "");
    json.RequireKeys({"comment", "truck", "drone", "spot", "bonusEnd", "water", "videoTruck",
                      "common", "truckFrontExtent", "truckRearExtent", "spotHalfDepth", "kinds"});
    LevelCatalog catalog;
    catalog.file = displayName;
    catalog.truck = SceneObject(json["truck"]);
    catalog.drone = SceneObject(json["drone"]);
    catalog.spot = SceneObject(json["spot"]);
    catalog.bonusEnd = SceneObject(json["bonusEnd"]);
    catalog.water = SceneObject(json["water"]);
    catalog.videoTruck = SceneObject(json["videoTruck"]);
    json["common"].RequireArray();
    for (size_t i = 0; i < json["common"].Size(); ++i)
        catalog.common.push_back(SceneObject(json["common"][i]));
    catalog.truckFrontExtent = json["truckFrontExtent"].Float(0.0f);
    catalog.truckRearExtent = json["truckRearExtent"].Float(0.0f);
    catalog.spotHalfDepth = json["spotHalfDepth"].Float(0.1f);
    const LevelJson kinds = json["kinds"];
    if (!kinds.Value().is_object()) kinds.Fail("expected an object of kinds");
    for (const auto& [name, value] : kinds.Value().items()) {
        catalog.kinds.emplace(name, ReadKind(name, kinds[name]));
    }
    return catalog;
}

}  // namespace author
