/*
 * Holds one process-wide flag, false until SetRunning changes it.
 */
#include "fracture/authoring_tool.h"

namespace {
bool running = false;
}  // namespace

bool AuthoringTool::IsRunning() {
    return running;
}

void AuthoringTool::SetRunning(bool isRunning) {
    running = isRunning;
}
