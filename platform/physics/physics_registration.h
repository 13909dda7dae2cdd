#pragma once
// Registration of the physics components with the reflection table
// (module-internal). Their authored fields are private, since setters keep
// the world in step; each component registers through a static member,
// whose initializer may name them:
//
//   RIDGEFIRE_PHYSICS_COMPONENT(BoxCollider, RF_COLLIDER_FIELDS,
//       RF_NAMED_FIELD("center", _center), RF_NAMED_FIELD("size", _size));

#include <vector>

#include "platform/physics/physics_material.h"
#include "platform/reflection.h"

RIDGEFIRE_STRUCT(engine::PhysicsMaterial, RF_FIELD(dynamicFriction), RF_FIELD(staticFriction),
                 RF_FIELD(bounciness));

/// A field authored as `name`, stored in `member`.
#define RF_NAMED_FIELD(name, member) ::engine::MakeField<ThisType>(name, &ThisType::member)

/// The fields every collider has.
#define RF_COLLIDER_FIELDS RF_NAMED_FIELD("isTrigger", _isTrigger), RF_NAMED_FIELD("material", _material)

#define RIDGEFIRE_PHYSICS_COMPONENT(TYPE, ...)                                             \
    const ::engine::ComponentRegistration<TYPE> TYPE::_registration {                     \
        #TYPE, "", [] {                                                                   \
            using ThisType [[maybe_unused]] = TYPE;                                        \
            return std::vector<::engine::MemberField<TYPE>>{__VA_ARGS__};                  \
        }                                                                                  \
    }
