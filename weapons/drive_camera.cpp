/*
 * Registers the marker with the reflection system; it has no behaviour of its own.
 */
#include "weapons/drive_camera.h"

#include "platform/reflection.h"

RIDGEFIRE_COMPONENT(DriveCamera);
