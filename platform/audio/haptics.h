#pragma once
// Haptics: short vibration pulses of seven kinds, and one global switch (the
// settings menu sets it from the stored vibration switch; off, no pulse
// reaches the device). Pulses go to the device's rumble through SDL when it
// has one (phones: the vibrator); otherwise they are a recorded no-op. Every
// request is recorded, with whether the switch let it through, so tests can
// read what was asked.

#include <cstddef>
#include <deque>

namespace engine {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Vibrate,  // the device's plain, longer vibration
};

struct HapticPulse {
    HapticType type = HapticType::Selection;
    bool honoured = false;  // the switch was on
    bool onDevice = false;  // a rumble device played it
};

class Haptics {
public:
    static constexpr size_t kRecordLimit = 1024;

    /// One pulse of a kind; nothing happens on the device while switched off.
    static void Pulse(HapticType type);
    /// The plain vibration (Pulse(HapticType::Vibrate)).
    static void Vibrate() { Pulse(HapticType::Vibrate); }

    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    /// Hosts: opens the first rumble device; false when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

    /// The last kRecordLimit requests, oldest first.
    static const std::deque<HapticPulse>& Record();
    static void ClearRecord();
};

}  // namespace engine
