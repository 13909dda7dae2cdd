#pragma once
// The level catalogue (content/levels/catalog.json, docs/levels.md): what the
// generator instances for the player, the firing spots, the pieces every level
// scene holds, and each kind of actor a level description may name. Kinds are
// prefab instances written with placeholders that the generator fills in:
//
//   "$player"  the player object (truck or drone)     "$route"  the route object
//   "$path"    the actor's own path object              "$spot"   the actor's spot number
//   "$speed"   the route's (or the actor path's) speed   "$pivot"  the middle of a bonus level's
//   targets
//
// Each placeholder stands either as a whole string value ("stepIndex": "$spot")
// or as the id of a reference ({"ref": "$player"}).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/reflection.h"

namespace author {

struct ActorKind {
    std::string name;
    engine::Json instance;  // the scene object written for the actor (a prefab instance)
    /// Added to the instance when the actor moves along a path.
    engine::Json moverOverrides = engine::Json::array();
    bool target = false;         // counts as a target of its firing spot
    bool protectedKind = false;  // a hostage or an ally: must stay out of every blast
    bool building = false;       // broken into fragments when the scene is generated
    float footprint = 2.0f;      // radius of flat ground made under it, metres (0: none)
    bool faceGun = true;         // by default turns to face the firing spot it belongs to
};

struct LevelCatalog {
    std::string file;
    engine::Json truck;       // the player's truck, placed at the first firing spot
    engine::Json drone;       // the player's drone, placed at the start of a bonus flight
    engine::Json spot;        // one firing spot trigger ("$spot" is its number)
    engine::Json bonusEnd;    // the end trigger of a bonus flight
    engine::Json water;       // a unit water sheet, scaled to each water rectangle
    engine::Json videoTruck;  // the truck without its game, standing in a showcase
    engine::Json common = engine::Json::array();  // instanced in every level scene
    float truckFrontExtent = 3.7f;                // from the truck's origin to its collider's front
    float truckRearExtent = 3.7f;
    float spotHalfDepth = 1.5f;  // half the depth of a spot trigger along the route
    std::map<std::string, ActorKind> kinds;

    const ActorKind& Kind(const std::string& name, const std::string& file,
                          const std::string& field) const;

    /// Reads catalog.json; throws engine::ContentFault naming the file and field.
    static LevelCatalog Load(const std::filesystem::path& path, const std::string& displayName);
};

}  // namespace author
