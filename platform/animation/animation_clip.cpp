/*
 * Turns a clip's JSON into checked keyframe tracks and samples those tracks at a given time. A
 * load enters through Build, which passes the parsed document to FromJson; there ReadKeys checks
 * each list of keys for shape, range and order, and the first problem ends the load with the
 * field's path in the message. Playing code maps its elapsed seconds through LocalTime and gives
 * the result to the two samplers, which share the search in Around. That search relies on the time
 * order ReadKeys enforces.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/content/content_fault.h"
#include "platform/content/resource_source.h"
#include "platform/content/resources.h"

namespace engine {
namespace {

// The flag exists so that its initialiser runs at static initialisation and registers the loader.
const bool clipLoader = Resources::RegisterLoader<AnimationClip>("AnimationClip", {".anim.json"},
                                                                 &AnimationClip::Build);

[[noreturn]] void Fail(const std::string& field, std::string_view problem) {
    throw ContentError(field + ": " + std::string(problem));
}

// The range is tested before the conversion because turning a double outside float's range into a
// float is undefined in C++.
float ReadNumber(const Json& value, const std::string& field) {
    if (!value.is_number()) Fail(field, "expected a number");
    if (!FitsFloat(value)) Fail(field, "number out of range for a float");
    return value.get<float>();
}

/// Keys [[time, x, y, z], ...] in time order within 0..length.
template <class Key, class Convert>
std::vector<Key> ReadKeys(const Json& keys, const std::string& field, float length,
                          Convert convert) {
    // An empty list is refused, so in a loaded track an empty vector can only mean that the field
    // was absent.
    if (!keys.is_array() || keys.empty()) Fail(field, "expected a list of [time, x, y, z] keys");
    std::vector<Key> read;
    read.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyField = field + "[" + std::to_string(i) + "]";
        const Json& key = keys[i];
        if (!key.is_array() || key.size() != 4) Fail(keyField, "expected [time, x, y, z]");
        const float time = ReadNumber(key[0], keyField);
        if (time < 0.0f || time > length) Fail(keyField, "time outside 0..length");
        // Equal times are allowed and make a jump: with two keys at 0.4, sampling just before 0.4
        // blends towards the first, and sampling at 0.4 starts from the second.
        if (!read.empty() && time < read.back().time) Fail(keyField, "keys out of time order");
        const Vector3 value{ReadNumber(key[1], keyField), ReadNumber(key[2], keyField),
                            ReadNumber(key[3], keyField)};
        // Converting here means rotations become quaternions once at load and not at every sample.
        read.push_back(Key{time, convert(value)});
    }
    return read;
}

/// The pair of keys around `time` and the blend between them.
template <class Key>
void Around(const std::vector<Key>& keys, float time, size_t& a, size_t& b, float& t) {
    // Finds the first key strictly later than `time`. With keys at 0, 0.4 and 0.8 and a time of
    // 0.5 that is key 2, so a = 1, b = 2 and t = (0.5 - 0.4) / 0.4 = 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float at, const Key& key) { return at < key.time; });
    // An empty list also ends here with index 0, which the samplers would then read, so callers
    // must check that the list has keys before sampling.
    if (after == keys.begin()) {
        a = b = 0;
        t = 0.0f;
        return;
    }
    // A time equal to the last key's lands here too, so b never runs past the end.
    if (after == keys.end()) {
        a = b = keys.size() - 1;
        t = 0.0f;
        return;
    }
    b = size_t(after - keys.begin());
    a = b - 1;
    const float span = keys[b].time - keys[a].time;
    // For ordered keys, keys[a].time <= time < keys[b].time, so the span is above 0; the other
    // branch only guards the division.
    t = span > 0.0f ? (time - keys[a].time) / span : 1.0f;
}

}  // namespace

Vector3 BoneTrack::SamplePosition(float time) const {
    size_t a = 0, b = 0;
    float t = 0.0f;
    Around(position, time, a, b, t);
    return position[a].value + (position[b].value - position[a].value) * t;
}

Quaternion BoneTrack::SampleRotation(float time) const {
    size_t a = 0, b = 0;
    float t = 0.0f;
    Around(rotation, time, a, b, t);
    return Quat::Slerp(rotation[a].value, rotation[b].value, t);
}

// With a length of 0.8 and 2.0 seconds elapsed, a looping clip gives 0.4 and any other gives 0.8.
// FromJson refuses a length of 0 or less, but the field is public, so it is guarded here as well.
float AnimationClip::LocalTime(float elapsed) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) return Mathf::Repeat(elapsed, length);
    return std::clamp(elapsed, 0.0f, length);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& document,
                                                       const std::string& displayName) {
    if (!document.is_object()) Fail("clip", "expected an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = displayName;
    // Unknown names are looked for first, so a misspelt "length" is reported under the name the
    // author typed and not as missing.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks") {
            Fail(it.key(), "unknown field (expected length, loop, tracks)");
        }
    }
    if (!document.contains("length")) Fail("length", "missing");
    // Must be read before the tracks, because ReadKeys checks key times against it.
    clip->length = ReadNumber(document["length"], "length");
    if (clip->length <= 0.0f) Fail("length", "must be above 0");
    if (document.contains("loop")) {
        if (!document["loop"].is_boolean()) Fail("loop", "expected true or false");
        clip->loop = document["loop"].get<bool>();
    }
    // A clip without "tracks" is accepted and animates nothing.
    const Json& tracks = document.value("tracks", Json::array());
    if (!tracks.is_array()) Fail("tracks", "expected a list");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string field = "tracks[" + std::to_string(i) + "]";
        const Json& entry = tracks[i];
        if (!entry.is_object()) Fail(field, "expected an object");
        BoneTrack track;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "bone") {
                if (!it->is_string() || it->get<std::string>().empty())
                    Fail(field + ".bone", "expected a path of child names");
                track.bone = it->get<std::string>();
            } else if (key == "position") {
                track.position = ReadKeys<PositionKey>(*it, field + ".position", clip->length,
                                                       [](const Vector3& v) { return v; });
            } else if (key == "rotation") {
                track.rotation =
                    ReadKeys<RotationKey>(*it, field + ".rotation", clip->length,
                                          [](const Vector3& v) { return Quat::Euler(v); });
            } else {
                Fail(field + "." + key, "unknown field (expected bone, position, rotation)");
            }
        }
        // Fields can come in any order, so this waits until the whole entry is read. An empty name
        // was refused above, so empty here means absent.
        if (track.bone.empty()) Fail(field + ".bone", "missing");
        for (const BoneTrack& other : clip->tracks) {
            if (other.bone == track.bone)
                Fail(field + ".bone", "\"" + track.bone + "\" has two tracks");
        }
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Build(const ResourceSource& source) {
    const Json document = source.ReadJson();
    // FromJson's own errors carry only the field and the problem, so they are handed to
    // source.Fail; a ContentFault passes through unchanged. ReadJson stays outside the try, and
    // its errors are not reworded.
    try {
        return FromJson(document, source.Path());
    } catch (const ContentFault&) {
        throw;
    } catch (const ContentError& error) {
        source.Fail(error.what());
    }
}

}  // namespace engine
