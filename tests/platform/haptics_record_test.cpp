/*
 * Checks that haptic requests are recorded in order, including those made while the switch is off,
 * and that the record stays within its limit. Record and switch are shared static state, so each
 * test clears the record first.
 */
#include <gtest/gtest.h>

#include "platform/audio/haptics.h"

namespace {

using namespace engine;

TEST(HapticsTest, TheRecordHonoursTheSwitch) {
    Haptics::ClearRecord();
    Haptics::SetEnabled(true);
    Haptics::Pulse(HapticType::Success);
    Haptics::SetEnabled(false);
    Haptics::Pulse(HapticType::HeavyImpact);
    Haptics::Vibrate();
    Haptics::SetEnabled(true);
    Haptics::Pulse(HapticType::Selection);

    const auto& record = Haptics::Record();
    ASSERT_EQ(record.size(), 4u);
    const HapticType types[] = {HapticType::Success, HapticType::HeavyImpact, HapticType::Vibrate,
                                HapticType::Selection};
    const bool honoured[] = {true, false, false, true};
    for (size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i].type, types[i]) << i;
        EXPECT_EQ(record[i].honoured, honoured[i]) << i;
        EXPECT_FALSE(record[i].onDevice && !record[i].honoured) << i;  // off never reaches a device
    }
    EXPECT_TRUE(Haptics::IsEnabled());
}

TEST(HapticsTest, TheRecordKeepsTheLatestRequests) {
    Haptics::ClearRecord();
    // With the Failure below, this makes six requests more than the limit. Failure is sent once
    // and last, so finding it at the back shows that a full record still takes new entries.
    for (size_t i = 0; i < Haptics::kRecordLimit + 5; ++i) Haptics::Pulse(HapticType::LightImpact);
    Haptics::Pulse(HapticType::Failure);
    EXPECT_EQ(Haptics::Record().size(), Haptics::kRecordLimit);
    EXPECT_EQ(Haptics::Record().back().type, HapticType::Failure);
}

}  // namespace
