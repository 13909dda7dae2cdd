// The resource loaders of the renderer's types:
//   Texture   "Images/grass"          → resources/Images/grass.png (.jpg, .jpeg, .tga)
//   Material  "Materials/Colors/Yellow" → resources/Materials/Colors/Yellow.material.json
// (meshes are baked .mesh files; the content module loads them)

#include "platform/content/content_fault.h"
#include "platform/content/resources.h"
#include "platform/render/material.h"
#include "platform/render/material_file.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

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
        TexturePtr texture = Texture::Load(source.File(), &error);
        if (!texture) source.Fail(error);
        texture->name = source.Path();
        return texture;
    });

const bool materialLoader = Resources::RegisterLoader<Material>(
    "Material", {".material.json"}, [](const ResourceSource& source) {
        const Json json = source.ReadJson();
        auto material = std::make_shared<Material>(Parsed(source, [&] {
            return ParseMaterial(json, [&](std::string_view path) {
                return source.Require<Texture>(path);
            });
        }));
        material->name = source.Path();
        return material;
    });

}  // namespace
}  // namespace engine
