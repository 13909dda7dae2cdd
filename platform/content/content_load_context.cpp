/*
 * Recovers the content context by a checked downcast; Fail must not return, because `content` is
 * dereferenced next.
 */
#include "platform/content/content_load_context.h"

namespace engine {

ContentLoadContext& ContentLoadContext::From(LoadContext& context) {
    auto* content = dynamic_cast<ContentLoadContext*>(&context);
    if (!content) context.Fail("resources can only be named in content files");
    return *content;
}

}  // namespace engine
