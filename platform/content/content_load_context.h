#pragma once
// The LoadContext of content files: besides references to objects of the
// file, field codecs can load the resources a field names. Codecs reach it
// with ContentLoadContext::From(context).

#include <memory>
#include <string_view>
#include <typeindex>

#include "platform/reflection.h"

namespace engine {

class ContentLoadContext : public LoadContext {
public:
    /// The resource a field names, through the content's cache; throws a
    /// ContentError naming the location when it is missing or malformed.
    virtual std::shared_ptr<void> LoadResource(std::string_view path, std::type_index type) = 0;

    /// The content context behind a codec's context; fails at the context's
    /// location when the value is not being read from a content file.
    static ContentLoadContext& From(LoadContext& context);
};

}  // namespace engine
