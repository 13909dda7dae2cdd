#pragma once
// Colours in model files: "#rrggbb" or "#rrggbbaa" (sRGB, as the renderer shows
// them), [r, g, b] or [r, g, b, a] in 0..1, or the name of a palette entry.
// Palettes nest: a model's own palette (or the one an including part passes
// in) is looked up before the shared one.

#include <map>
#include <string>

#include "platform/math.h"
#include "platform/reflection.h"

namespace author {

class ModelPalette {
public:
    /// `outer` is searched after this palette's own entries; it must outlive this one.
    explicit ModelPalette(const ModelPalette* outer = nullptr) : _outer(outer) {}

    /// Adds the entries of a JSON object of name → colour; entries may name colours of
    /// the outer palettes. Empty on success, else what is wrong, naming the entry.
    std::string AddEntries(const engine::Json& entries);
    void Set(const std::string& name, const engine::Color& color) { _entries[name] = color; }

    /// The colour a value stands for; empty on success, else what is wrong.
    std::string Resolve(const engine::Json& value, engine::Color& color) const;

private:
    const engine::Color* Find(const std::string& name) const;

    const ModelPalette* _outer;
    std::map<std::string, engine::Color> _entries;
};

}  // namespace author
