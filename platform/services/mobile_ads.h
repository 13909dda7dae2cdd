#pragma once
// The mobile advertising SDK as the game sees it: initialisation, the kinds of
// advertisement and the small types they share. Two implementations stand
// behind these headers: the Android SDK binding (built there) and the desktop
// stand-in (ads_stand_in.h), which loads after a short delay of game time and
// shows a house advertisement.
//
// Everything runs on the game thread. The outcome of an initialisation or a
// load arrives through the advertisement's callbacks on a later frame; show,
// opening and closing events come during the call that causes them.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

/// Why a load or a show failed.
struct AdError {
    enum Code {
        kInternal = 0,
        kInvalidRequest = 1,
        kNoFill = 3,
        kNotReady = 4,
        kAlreadyShowing = 5
    };
    int code = kInternal;
    std::string message;
};

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    /// The IAB standard banner, 320 × 50.
    static constexpr AdSize Banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A default ad request: no targeting, no extras.
struct AdRequest {};

/// What a rewarded advertisement grants once watched.
struct Reward {
    std::string type;
    double amount = 0.0;
};

class MobileAds {
public:
    MobileAds() = delete;

    /// Starts the SDK; `onComplete` (may be empty) runs once it reports ready.
    /// Calling it again is harmless: the completion runs again.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();

    /// The SDK's published test unit of a kind. Loads for a test unit always fill.
    static const std::string& TestAdUnit(AdKind kind);
    /// An ad unit identifier is an application part and a unit part separated
    /// by a slash ("ca-app-pub-…/…"); a load for anything else fails.
    static bool IsValidAdUnitId(std::string_view unitId);
};

}  // namespace engine
