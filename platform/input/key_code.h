#pragma once
// Keys, independent of the platform layer: hosts map their key events onto
// these, tools and scene files name them ("triggerKey": "Space").

#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// One list for the enumeration and its names.
#define RIDGEFIRE_KEY_CODES(KEY)                                                                 \
    KEY(None)                                                                                    \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)   \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)   \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                                  \
    KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                  \
    KEY(Space) KEY(Return) KEY(Escape) KEY(Tab) KEY(Backspace) KEY(Delete)                       \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt) \
    KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                                   \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)

enum class KeyCode {
#define RIDGEFIRE_KEY_ENUMERATOR(name) name,
    RIDGEFIRE_KEY_CODES(RIDGEFIRE_KEY_ENUMERATOR)
#undef RIDGEFIRE_KEY_ENUMERATOR
    Count
};

inline constexpr int kKeyCodeCount = int(KeyCode::Count);

/// The key's name as written here ("LeftShift"); "" for values out of range.
std::string_view KeyCodeName(KeyCode key);
/// The key of a name, or nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

template <class E>
struct EnumTraits;

/// Authored key fields are read by name.
template <>
struct EnumTraits<KeyCode> {
    static constexpr std::pair<const char*, KeyCode> values[] = {
#define RIDGEFIRE_KEY_ENTRY(name) {#name, KeyCode::name},
        RIDGEFIRE_KEY_CODES(RIDGEFIRE_KEY_ENTRY)
#undef RIDGEFIRE_KEY_ENTRY
    };
};

}  // namespace engine
