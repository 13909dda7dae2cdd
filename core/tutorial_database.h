#pragma once
// The two one-time hints: the player has switched shell kind at the fire
// button, and has bought a shell in the shop. Only the stored value 1 counts
// as done.

namespace engine {
class PrefsTransaction;
}

class TutorialDatabase {
public:
    TutorialDatabase() = delete;

    static void OnTapToSwitch();
    static bool HasTapToSwitch();
    static void OnPurchasedMissile();
    /// The same write as part of the first purchase's transaction.
    static void OnPurchasedMissile(engine::PrefsTransaction& save);
    static bool HasPurchasedMissile();
};
