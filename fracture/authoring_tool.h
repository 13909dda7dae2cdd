#pragma once
// Whether this process is the level-authoring tool (artillery-author). Some
// operations belong to authoring only: pre-breaking a building changes the
// level's data and must never run while the game plays.

class AuthoringTool {
public:
    static bool IsRunning();
    /// Set by the authoring tool while it authors (and by tests around authoring code).
    static void SetRunning(bool running);
};
