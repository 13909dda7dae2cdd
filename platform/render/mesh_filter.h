#pragma once
// MeshFilter: holds the mesh a MeshRenderer on the same object draws. The
// mesh is shared (many filters may point at one mesh; the renderer then
// draws them as instances of one upload).

#include "platform/component.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshPtr mesh;  // authored as a resource path ("Models/Showcase/Tree") or a primitive
};

}  // namespace engine
