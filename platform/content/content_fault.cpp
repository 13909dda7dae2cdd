/*
 * Joins the known parts of a finding into one message and throws it along with the finding itself.
 */
#include "platform/content/content_fault.h"

namespace engine {

std::string ContentFinding::ToString() const {
    std::string text;
    for (const std::string* part : {&file, &objectPath, &field, &message}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ": ";
        text += *part;
    }
    return text;
}

// The base class is built first, so ToString reads `finding` before it is moved from.
ContentFault::ContentFault(ContentFinding finding)
    : ContentError(finding.ToString()), _finding(std::move(finding)) {}

}  // namespace engine
