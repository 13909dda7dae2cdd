/*
 * Reduces the end of a run to one 64-bit number and a piece of JSON. The stored progress is
 * gathered into a list of integers, which Of hashes first, followed by the scene's name and the
 * poses of objects with a rigid body. StatsJson prints part of the same list beside that hash, so
 * a mismatch can be traced to a readable value.
 */
#include "tools/autoplay/state_hash.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/bullet_database.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "weapons/upgrade_type_helper.h"

namespace autoplay {

namespace {

constexpr BulletType kShellKinds[] = {BulletType::CLASSIC, BulletType::BIG, BulletType::FAST, BulletType::SALVE};
constexpr UpgradeType kUpgrades[] = {UpgradeType::SPEED, UpgradeType::DAMAGE, UpgradeType::RELOAD_TIME};

/// Everything the game stores, in a fixed order.
std::vector<int32_t> StoredProgress() {
    // StatsJson reads this list by position: level 0, money 1, shells 2 to 5, upgrades 6 to 8.
    // Reordering it breaks those indices and changes the hash.
    std::vector<int32_t> values = {LevelDatabase::GetCurrentLevel(), MoneyDatabase::GetMoney()};
    for (BulletType kind : kShellKinds) values.push_back(BulletDatabase::GetBulletCount(kind));
    for (UpgradeType upgrade : kUpgrades) values.push_back(UpgradeTypeHelper::GetLevelByType(upgrade));
    values.push_back(TutorialDatabase::HasTapToSwitch() ? 1 : 0);
    values.push_back(TutorialDatabase::HasPurchasedMissile() ? 1 : 0);
    return values;
}

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _hash ^= bytes[i];
            _hash *= 1099511628211ull;
        }
    }
    template <class T>
    void AddValue(const T& value) {
        // Hashes the raw bytes, so floats must match exactly, and even 0.0 and -0.0 differ. A type
        // with padding would bring in indeterminate bytes.
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 14695981039346656037ull;
};

}  // namespace

uint64_t StateHash::Of(const engine::Scene& scene) {
    Fnv1a hash;
    for (int32_t value : StoredProgress()) hash.AddValue(value);
    hash.Add(scene.Name().data(), scene.Name().size());
    scene.ForEachObject([&](const engine::GameObject& object) {
        // Objects without a body are left out, so moving one doesn't change the hash.
        if (!object.GetComponent<engine::Rigidbody>()) return;
        const engine::Transform& transform = object.transform();
        const engine::Vector3 position = transform.Position();
        const engine::Quaternion rotation = transform.Rotation();
        hash.AddValue(position.x);
        hash.AddValue(position.y);
        hash.AddValue(position.z);
        hash.AddValue(rotation.w);
        hash.AddValue(rotation.x);
        hash.AddValue(rotation.y);
        hash.AddValue(rotation.z);
    });
    return hash.Value();
}

std::string StateHash::StatsJson(const engine::Scene& scene) {
    const std::vector<int32_t> progress = StoredProgress();
    char buffer[256];
    // The two tutorial flags, entries 9 and 10, count in the hash but are not printed.
    std::snprintf(buffer, sizeof buffer,
                  "\"scene\":\"%s\",\"progress\":{\"level\":%d,\"money\":%d,\"shells\":[%d,%d,%d,%d],\"upgrades\":[%d,%d,%d]},"
                  "\"state_hash\":\"%016llx\"",
                  scene.Name().c_str(), progress[0], progress[1], progress[2], progress[3], progress[4], progress[5], progress[6],
                  progress[7], progress[8], static_cast<unsigned long long>(Of(scene)));
    return buffer;
}

}  // namespace autoplay
