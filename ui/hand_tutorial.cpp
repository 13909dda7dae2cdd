/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "ui/hand_tutorial.h"

#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(HandTutorial);
