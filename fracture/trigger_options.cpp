/*
 * Searches the list linearly for an equal tag; an empty list allows none.
 */
#include "fracture/trigger_options.h"

#include <algorithm>

bool TriggerOptions::IsTagAllowed(std::string_view tag) const {
    return std::find(triggerAllowedTags.begin(), triggerAllowedTags.end(), tag) !=
           triggerAllowedTags.end();
}
