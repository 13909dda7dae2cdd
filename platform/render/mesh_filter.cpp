/*
 * Declares MeshFilter as a component with mesh as its listed field.
 */
#include "platform/render/mesh_filter.h"

#include "platform/reflection.h"
#include "platform/render/render_codecs.h"

namespace engine {

RIDGEFIRE_COMPONENT(MeshFilter, RF_FIELD(mesh));

}  // namespace engine
