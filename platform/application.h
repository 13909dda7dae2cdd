#pragma once
// Application-wide facts and requests: the product name (read at run time
// from content/app.json, "Ridgefire" unless configured) and quitting.

#include <string>

namespace engine {

class Application {
public:
    static const std::string& ProductName();
    static void SetProductName(std::string name);
    /// Asks the host to end the run after the current frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    /// Clears a quit request (a new run in the same process: tests).
    static void ResetQuit();
};

}  // namespace engine
