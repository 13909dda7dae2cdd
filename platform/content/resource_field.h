#pragma once
// Authored fields that hold a resource: std::shared_ptr<T> of any type with a
// registered loader (MeshPtr, PrefabPtr, materials, clips...). The JSON value is
// the resource path, or null for none:
//
//   "mesh": "Meshes/rock", "shell": "Prefabs/Bullets/bullet-classic"
//
// A path that names nothing fails the load (content should not silently lose
// its meshes). Copies share the resource. Include this header in the .cpp
// that registers a component with such a field.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/content/content_load_context.h"
#include "platform/reflection.h"

namespace engine {

template <class T>
struct FieldCodec<std::shared_ptr<T>> : PlainCopy<std::shared_ptr<T>> {
    static void Read(const Json& value, std::shared_ptr<T>& out, LoadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_string()) context.Fail("expected a resource path or null");
        out = std::static_pointer_cast<T>(ContentLoadContext::From(context).LoadResource(
            value.get<std::string>(), typeid(std::remove_const_t<T>)));
    }
};

}  // namespace engine
