/*
 * Registers the ally marker with the reflection system, without any fields.
 */
#include "enemies/ally_reference.h"

#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(AllyReference);
