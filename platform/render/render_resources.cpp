// The resource loaders of the renderer's types:
//   Texture   "Images/grass"          → resources/Images/grass.png (.jpg, .jpeg, .tga)
//   Material  "Materials/Colors/Yellow" → resources/Materials/Colors/Yellow.material.json
//   Mesh      "Primitives/Sphere"     → resources/Primitives/Sphere.primitive.json
// (models are baked into .mesh files, which the content module loads)

#include "platform/content/content_fault.h"
#include "platform/content/resources.h"
#include "platform/render/material.h"
#include "platform/render/render_files.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

/// The last part of a resource path ("Materials/Colors/Yellow" → "Yellow"): what a
/// material or texture is called in game code.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Runs a parser, turning its ContentError into one that names the file.
template <class Parse>
auto Parsed(const ResourceSource& source, Parse&& parse) {
    try {
        return parse();
    } catch (const ContentFault&) {
        throw;  // a resource this one needs; it names its own file
    } catch (const ContentError& error) {
        source.Fail(error.what());
    }
}

const bool textureLoader = Resources::RegisterLoader<Texture>(
    "Texture", {".png", ".jpg", ".jpeg", ".tga"}, [](const ResourceSource& source) {
        std::string error;
        TexturePtr texture = Texture::Decode(source.ReadBytes(), &error);
        if (!texture) source.Fail(error);
        texture->name = LastPart(source.Path());
        return texture;
    });

const bool materialLoader = Resources::RegisterLoader<Material>(
    "Material", {".material.json"}, [](const ResourceSource& source) {
        const Json json = source.ReadJson();
        auto material = std::make_shared<Material>(Parsed(source, [&] {
            return ParseMaterial(
                json, [&](std::string_view path) { return source.Require<Texture>(path); });
        }));
        material->name = LastPart(source.Path());
        return material;
    });

const bool primitiveLoader = Resources::RegisterLoader<Mesh>(
    "Primitive", {".primitive.json"}, [](const ResourceSource& source) {
        const Json json = source.ReadJson();
        MeshPtr mesh = Parsed(source, [&] { return ParsePrimitive(json); });
        mesh->name = source.Path();
        return mesh;
    });

}  // namespace
}  // namespace engine
