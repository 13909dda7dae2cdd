/*
 * Holds the product name and the quit request in one state shared by the whole process; Quit only
 * records the request, which the running program has to poll through QuitRequested.
 */
#include "platform/application.h"

namespace engine {
namespace {

struct State {
    std::string productName = "Ridgefire";
    bool quit = false;
    int exitCode = 0;
};

// Built on first use, so initialisers of other statics can already call Application.
State& TheState() {
    static State state;
    return state;
}

}  // namespace

const std::string& Application::ProductName() { return TheState().productName; }
void Application::SetProductName(std::string name) { TheState().productName = std::move(name); }

void Application::Quit(int exitCode) {
    TheState().quit = true;
    TheState().exitCode = exitCode;
}

bool Application::QuitRequested() { return TheState().quit; }
int Application::ExitCode() { return TheState().exitCode; }

void Application::ResetQuit() {
    TheState().quit = false;
    TheState().exitCode = 0;
}

}  // namespace engine
