#pragma once
// Helpers of the fracture object-side tests: a headless engine without world
// gravity, scene objects carrying a mesh of the geometry core's primitives,
// and a capture of the log lines written meanwhile.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_data.h"
#include "fracture/mesh_conversion.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace fracturetest {

/// Keeps the log lines written while it lives (all levels from Info up).
class LogCapture {
public:
    LogCapture() {
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Info) lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view line) const {
        return int(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;

private:
    engine::Log::Sink _previous;
};

class FractureTest : public testsupport::EngineTest {
protected:
    FractureTest() { engine::Physics::SetGravity(engine::Vec3::zero); }
    ~FractureTest() override { engine::Physics::SetGravity(engine::Vector3(0.0f, -9.81f, 0.0f)); }

    /// An object drawing `mesh`, with a kinematic body of `mass` unless mass is 0.
    engine::GameObject& MeshObject(const std::string& name, const MeshData& mesh,
                                   engine::Transform* parent = nullptr, float mass = 1.0f) {
        engine::GameObject& object = Scene().CreateObject(name, parent);
        object.AddComponent<engine::MeshFilter>()->mesh = MeshConversion::ToMesh(mesh);
        object.AddComponent<engine::MeshRenderer>();
        if (mass > 0.0f) {
            auto* body = object.AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetMass(mass);
        }
        return object;
    }

    static std::vector<engine::GameObject*> Children(const engine::GameObject& object) {
        std::vector<engine::GameObject*> children;
        for (engine::Transform* child : object.transform().Children()) {
            if (!child->gameObject().IsDestroyRequested()) children.push_back(&child->gameObject());
        }
        return children;
    }

    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::GameObject* object : objects) names.push_back(object->Name());
        return names;
    }

    static std::vector<std::string> NumberedNames(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("Fragment" + std::to_string(i));
        return names;
    }

    /// Root objects of the live scene with a name (templates left behind show here).
    int RootsNamed(const std::string& name) {
        int count = 0;
        for (engine::Transform* root : Scene().RootTransforms()) {
            if (root->gameObject().Name() == name && !root->gameObject().IsDestroyRequested())
                ++count;
        }
        return count;
    }
};

}  // namespace fracturetest
