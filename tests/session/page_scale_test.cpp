/*
 * Checks with tables of cases how a page scale settles on a percentage and turns lengths into
 * pixels. The scale keeps the user's choice apart from the limit set by the screen and shows a
 * step that exceeds neither. A choice above the limit is therefore kept, and shows again once the
 * limit rises. The revision tells a caller when the shown step has changed.
 */
#include "session/page_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorrel {
namespace {

using Size = PageScale::Size;

TEST(PageScale, KeysStepThroughTheStepsWithinTheLimit) {
  struct Case {
    const char* what;
    int chosen;
    int limit;
    std::vector<ScaleKey> keys;
    // What Percent gives, against what ChosenPercent still remembers: 200 chosen under a limit of
    // 125 is shown as 125 and kept as 200.
    int shown;
    int kept;
  };
  using enum ScaleKey;
  // Keys start from the step shown, not from the choice. With 200 chosen and a limit of 150,
  // smaller goes to 125 and replaces the choice, while larger can move nothing and leaves the 200
  // in place.
  const Case cases[] = {
      {"larger in steps", 100, 200, {kLarger, kLarger}, 150, 150},
      {"larger stops at the largest step", 175, 200, {kLarger, kLarger, kLarger}, 200, 200},
      {"smaller stops at the designed size", 125, 200, {kSmaller, kSmaller}, 100, 100},
      {"the designed size at once", 200, 200, {kDesigned}, 100, 100},
      {"larger stops at the screen's limit", 100, 150, {kLarger, kLarger, kLarger}, 150, 150},
      {"a choice over the limit shows the limit", 200, 125, {}, 125, 200},
      {"smaller goes down from the step shown", 200, 150, {kSmaller}, 125, 125},
      {"larger at the limit keeps a larger choice", 200, 150, {kLarger}, 150, 200},
      {"a limit between steps allows the step below",
       100,
       160,
       {kLarger, kLarger, kLarger},
       150,
       150},
      {"a kept value that is no step is the designed size", 130, 200, {}, 100, 100},
      {"a negative kept value too", -125, 200, {kLarger}, 125, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageScale scale;
    scale.LimitTo(c.limit);
    scale.Choose(c.chosen);
    for (const ScaleKey key : c.keys) scale.Press(key);
    EXPECT_EQ(scale.Percent(), c.shown);
    EXPECT_EQ(scale.ChosenPercent(), c.kept);
  }
}

TEST(PageScale, TheRevisionChangesExactlyWhenTheShownStepDoes) {
  PageScale scale;
  const unsigned start = scale.Revision();
  // Press returns whether the shown step changed, and the revision stays put when it did not.
  EXPECT_FALSE(scale.Press(ScaleKey::kSmaller));  // already designed
  EXPECT_FALSE(scale.Press(ScaleKey::kDesigned));
  EXPECT_EQ(scale.Revision(), start);
  EXPECT_TRUE(scale.Press(ScaleKey::kLarger));
  EXPECT_EQ(scale.Revision(), start + 1);
  scale.LimitTo(125);  // the step shown stays
  EXPECT_EQ(scale.Revision(), start + 1);
  scale.Choose(200);  // beyond the limit: still 125 shown
  EXPECT_EQ(scale.Revision(), start + 1);
  // The kept 200 comes into view in one jump from 125, which counts as one change however many
  // steps it passes.
  scale.LimitTo(200);
  EXPECT_EQ(scale.Percent(), 200);
  EXPECT_EQ(scale.Revision(), start + 2);
}

TEST(PageScale, TheLargestStepAtWhichEveryWindowFitsTheScreen) {
  // The main window's two layouts and the widest and the tallest list window.
  const std::vector<Size> windows = {{970, 557}, {804, 602}, {1072, 623}, {792, 753}};
  struct Case {
    const char* what;
    Size screen;
    Size frame;
    int largest;
  };
  // Width and height are limited by different windows, 1072 and 753. At 125 % they need 1340 by
  // 941 pixels, so a width of 1339 or a frame 2 wide falls back to 100. On the full-HD screen the
  // height decides: 753 at 150 % is about 1130, more than 1050 even before the frame.
  const Case cases[] = {
      {"a screen of the designed size's width", {1280, 1024}, {0, 0}, 100},
      {"the widest window at 125 % exactly", {1340, 942}, {0, 0}, 125},
      {"a pixel short of it", {1339, 942}, {0, 0}, 100},
      {"the frame counts", {1340, 942}, {2, 0}, 100},
      {"a full-HD screen below its panel", {1920, 1050}, {0, 30}, 125},
      {"a large screen", {2560, 1600}, {0, 0}, 200},
      {"a screen smaller than the design still gets the design", {640, 480}, {0, 0}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PageScale::LargestFitting(windows, c.frame, c.screen), c.largest);
  }
}

TEST(PageScale, LengthsRoundToTheNearestPixel) {
  struct Case {
    int length, percent, scaled;
  };
  // Halves go up: 970 at 125 % is 1212.5 and gives 1213, and 2 at 125 % is 2.5 and gives 3. Below
  // a half the length goes down, as 33.25 does to 33.
  const Case cases[] = {{970, 100, 970}, {970, 125, 1213}, {2, 125, 3},   {19, 175, 33},
                        {37, 150, 56},   {0, 200, 0},      {-4, 125, -5}, {1, 150, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(PageScale::ScaledLength(c.length, c.percent), c.scaled)
        << c.length << " at " << c.percent;
}

}  // namespace
}  // namespace quorrel
