/*
 * Checks the strip that shows a level's firing spots as markers with lines between them, first as
 * built and then after a spot is cleared. Level 7 supplies three spots, and the tests compare the
 * manager's own list of markers with the order of the children in its container. Spots are
 * numbered from 1, while the list and the children count from 0.
 */
#include "ui/step_indicator_manager.h"

#include <gtest/gtest.h>

#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/ui/screens_test.h"
#include "ui/step_indicator_element.h"

namespace {

using namespace engine;

class StepStripTest : public uitest::ScreensTest {
protected:
    StepIndicatorManager& Strip() { return *Scene().FindObjectOfType<StepIndicatorManager>(true); }
    // Takes a spot number from 1 up; 0 would wrap round to a huge index.
    StepIndicatorElement& Marker(int index) {
        return *Strip().GetStepIndicatorElements()[size_t(index - 1)].Get();
    }
};

TEST_F(StepStripTest, ThreeSpotsMakeMarkersJoinedByLines) {
    SetLevel(7);  // three firing spots
    Build({"Prefabs/UI/InGame"});
    RectTransform& container = *Strip().stepIndicatorContainer.Get();
    EXPECT_FLOAT_EQ(container.sizeDelta.x, 200.0f);

    const auto& children = container.transform().Children();
    // Three markers and two lines alternate, markers on the even places: spot 1 is child 0, spot 2
    // is child 2 and spot 3 is child 4.
    ASSERT_EQ(children.size(), 5u);
    for (size_t i = 0; i < children.size(); ++i) {
        const bool isMarker =
            children[i]->gameObject().GetComponent<StepIndicatorElement>() != nullptr;
        EXPECT_EQ(isMarker, i % 2 == 0) << "child " << i;
    }
    ASSERT_EQ(Strip().GetStepIndicatorElements().size(), 3u);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(Marker(index).index, index);
        EXPECT_EQ(&Marker(index).gameObject(), &children[size_t(2 * (index - 1))]->gameObject());
    }
    // A line belongs to the marker after it, so the first marker has none and spot 2 holds child
    // 1.
    EXPECT_FALSE(Marker(1).line.IsSet());
    EXPECT_EQ(&Marker(2).line->gameObject(), &children[1]->gameObject());
}

TEST_F(StepStripTest, ValidateTicksOffOneSpot) {
    SetLevel(7);
    Build({"Prefabs/UI/InGame"});
    // Read before validating, to show later that the line into spot 3 is not recoloured along with
    // the one into spot 2.
    const Color lineColor = Marker(3).line->color;
    Strip().Validate(2);
    StepFrames(1);

    const StepIndicatorElement& cleared = Marker(2);
    ASSERT_TRUE(cleared.stepIcon->sprite);
    EXPECT_EQ(cleared.stepIcon->sprite->name, "Images/icon-checked");
    EXPECT_EQ(cleared.stepIcon->transform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(cleared.line->color, Colors::FromBytes(10, 160, 110));
    EXPECT_FALSE(cleared.targetIcon.Get());
    for (int open : {1, 3}) {
        EXPECT_FALSE(Marker(open).stepIcon->sprite) << open;
        EXPECT_TRUE(Marker(open).targetIcon.Get()) << open;
    }
    EXPECT_EQ(Marker(3).line->color, lineColor);

    // A number beyond the three spots must leave the open markers as they are.
    Strip().Validate(7);  // no such spot
    StepFrames(1);
    EXPECT_TRUE(Marker(1).targetIcon.Get());
    EXPECT_TRUE(Marker(3).targetIcon.Get());
}

}  // namespace
