#pragma once
// A problem in authored content, located as precisely as the reader could:
// the file (relative to the content folder), the object (its path of names
// from the root, "Truck/Gun/Barrel"), the field ("ArtilleryController.powerShotMin")
// and what is wrong. Loaders throw it; the validator collects it.

#include <string>

#include "platform/reflection.h"

namespace engine {

struct ContentFinding {
    std::string file;        // "scenes/Level1.scene.json"; empty when no file is involved
    std::string objectPath;  // empty when the problem is not about one object
    std::string field;       // empty when it is not about one field
    std::string message;

    /// "file: object path: field: message", leaving out the empty parts.
    std::string ToString() const;
};

class ContentFault : public ContentError {
public:
    explicit ContentFault(ContentFinding finding);
    const ContentFinding& Finding() const { return _finding; }

private:
    ContentFinding _finding;
};

}  // namespace engine
