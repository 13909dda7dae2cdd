#pragma once
// Reads a .model.json file (format: docs/models.md) into a ModelDescription:
// groups, mirrors and included models are flattened into primitive parts with
// their model-space transforms and final colours. Bad input throws
// engine::ContentFault naming the file, the part and the field.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/author/model_description.h"
#include "tools/author/model_palette.h"

namespace author {

class ModelParser {
public:
    /// `modelsRoot` is the folder that included model names ("truck/TruckWheel") and
    /// the shared palette ("palette.json", optional) are relative to.
    explicit ModelParser(std::filesystem::path modelsRoot);

    ModelDescription ParseFile(const std::filesystem::path& file);

    /// The name of a model file relative to the models folder, without the
    /// extension ("truck/TruckWheel"); the file name alone when it lies elsewhere.
    std::string ModelName(const std::filesystem::path& file) const;
    /// How messages name a file: relative to the models folder's parent
    /// ("models/truck/TruckWheel.model.json") when it lies inside it.
    std::string DisplayName(const std::filesystem::path& file) const;

    static constexpr const char* kExtension = ".model.json";
    static constexpr const char* kPaletteFile = "palette.json";

private:
    struct Scope;
    struct FileContext;
    /// How an included model is reached: for messages, labels and palette overrides.
    struct Inclusion {
        std::string from;         // " (included by models/a.model.json parts[2])"
        std::string labelPrefix;  // the including part's label and " / "
        std::map<std::string, engine::Color> overrides;
    };

    void ParseModelInto(const std::filesystem::path& file, const Scope& scope,
                        ModelDescription& model, const Inclusion* inclusion);
    void ParsePartList(const FileContext& context, const engine::Json& parts,
                       const std::string& field, const Scope& scope, ModelDescription& model);
    void ParsePart(const FileContext& context, const engine::Json& part, const Scope& scope,
                   ModelDescription& model);
    void ParseCopy(const FileContext& context, const engine::Json& part, const std::string& type,
                   const Scope& scope, ModelDescription& model);
    void ParseInclude(const FileContext& context, const engine::Json& part, const Scope& scope,
                      ModelDescription& model);

    std::filesystem::path _modelsRoot;
    ModelPalette _shared;                              // palette.json of the models folder
    std::vector<std::filesystem::path> _includeStack;  // files being read, outermost first
};

}  // namespace author
