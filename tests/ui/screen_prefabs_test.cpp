// Every screen prefab loads and wakes headless, and with the longest texts the
// game writes into it, no label spills out of its box on the phone sizes the
// game is drawn at.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_layout.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;

// The longest texts the code writes, by the label's object.
const std::map<std::string, std::string> kLongestTexts = {
    {"LevelText", "MISSION 9999"},
    {"Amount", "99999"},
    {"CountText", "x99"},
    {"PriceText", "150"},
    {"LevelRequiredText", "UNLOCK AT LEVEL 11"},
    {"Title", "MISSION 9999 COMPLETED"},
    {"SubTitle", "BONUS COMPLETE: 12/12 DESTROYED"},
    {"FireText", "FEVER"},
    {"RemainingText", "12/12"},
    {"Count", "x10"},
    {"Percentage", "100 %"},
    {"Headline", "WATCH TO THE END FOR YOUR REWARD"},
};

// A prefab and the screen size it is laid out at.
struct FitCase {
    const char* prefab;
    int width, height;
};

class ScreenPrefabTest : public uitest::ScreensTest,
                         public ::testing::WithParamInterface<FitCase> {};

// Works in a fixed order: fill in the long texts, activate everything, lay out, then measure.
// Boxes and drawn font sizes are results of the layout, so a text changed after it would be
// measured against old values.
TEST_P(ScreenPrefabTest, LabelsFitTheirBoxes) {
    const FitCase& c = GetParam();
    SetLevel(12);
    Build({c.prefab});
    // Passing true includes labels that are inactive at level 12. They get their longest text here
    // as well, before being switched on below.
    for (Text* label : Scene().FindObjectsOfType<Text>(true)) {
        const auto longest = kLongestTexts.find(label->gameObject().Name());
        // A label whose object is not in the table keeps its prefab text, and so does one holding
        // a single character or none.
        if (longest != kLongestTexts.end() && label->text.size() > 1)
            label->SetText(longest->second);
        // Labels of the level strip and the upgrade items: levels and upgrades of two digits.
        if (label->text.rfind("LVL ", 0) == 0) label->SetText("LVL 99");
    }
    // Lay out everything, hidden parts included, as they will be once shown.
    for (RectTransform* rect : Scene().FindObjectsOfType<RectTransform>(true))
        rect->gameObject().SetActive(true);
    LayoutUserInterface(Scene(), {float(c.width), float(c.height)});

    int checked = 0;
    // No true is needed any more, as the objects were activated before the layout.
    for (Text* label : Scene().FindObjectsOfType<Text>()) {
        const auto* rect = label->GetComponent<RectTransform>();
        // A label without a font of its own is measured with the default one.
        const Font* font = label->font ? label->font.get() : Font::Default().get();
        ASSERT_TRUE(rect && font);
        const Rect box = rect->rect();
        const float size = label->DrawnFontSize();
        // Only a wrapping label is given the box width to break its lines at. The others pass 0
        // and are measured as unbroken lines, so a text that runs past its box shows up in
        // laidOut.size.x.
        const TextLayout laidOut = LayOutText(*font, label->text, size,
                                              label->wrap ? box.size.x : 0.0f, label->lineSpacing);
        const std::string where = label->gameObject().Name() + " \"" + label->text + "\"";
        // Half a unit of slack absorbs rounding: a box 200 wide accepts a text of 200.5 but not
        // one of 201.
        EXPECT_LE(laidOut.size.x, box.size.x + 0.5f) << where << " is too wide";
        EXPECT_LE(laidOut.size.y, box.size.y + 0.5f) << where << " is too tall";
        // Fitting must not be bought by drawing the text smaller than the label's own minimum.
        EXPECT_GE(size, label->minFontSize) << where;
        ++checked;
    }
    // Without this a prefab in which no label was found would pass with nothing measured.
    EXPECT_GT(checked, 0);
}

// Both sizes have the same 9:16 shape, the larger being exactly double the smaller, so a
// difference between them comes from scale and not from proportions.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPrefabTest,
                         ::testing::Values(FitCase{"Prefabs/UI/LoadingScreen", 720, 1280},
                                           FitCase{"Prefabs/UI/MainMenu", 720, 1280},
                                           FitCase{"Prefabs/UI/MainMenu", 1440, 2560},
                                           FitCase{"Prefabs/UI/InGame", 720, 1280},
                                           FitCase{"Prefabs/UI/InGame", 1440, 2560},
                                           FitCase{"Prefabs/UI/WinScreen", 720, 1280},
                                           FitCase{"Prefabs/UI/WinScreen", 1440, 2560},
                                           FitCase{"Prefabs/UI/LoseScreen", 1440, 2560},
                                           FitCase{"Prefabs/UI/ServicesOverlay", 720, 1280},
                                           FitCase{"Prefabs/UI/ServicesOverlay", 1440, 2560}),
                         [](const auto& info) {
                             // Keeps what follows the last slash, since a slash is not allowed in
                             // a GoogleTest case name, and adds the width to tell the two sizes of
                             // a prefab apart: Prefabs/UI/MainMenu at 720 becomes MainMenu720.
                             std::string name = info.param.prefab;
                             name = name.substr(name.rfind('/') + 1);
                             return name + std::to_string(info.param.width);
                         });

using TemplatesTest = uitest::ScreensTest;

// Has no expectations of its own: the check is that Build gets through every template.
TEST_F(TemplatesTest, TheSmallTemplatesLoad) {
    Build({"Prefabs/UI/StepIndicator/line", "Prefabs/UI/StepIndicator/stepIndicatorElement",
           "Prefabs/UI/TargetCadre", "Prefabs/UI/Shine", "Prefabs/Texts/TextType1",
           "Prefabs/UI/Text3D"});
}

}  // namespace
