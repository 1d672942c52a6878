/*
 * Checks the small text functions and the lookups that turn track codes, track conditions and
 * surface bits into display text. Results keep fixed widths where columns depend on them, so long
 * text is cut and short text is padded with blanks. Codes without a table entry give a placeholder
 * of the same width rather than an error.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include "data/track_condition.h"
#include "data/track_table.h"

namespace quorrel {
namespace {

TEST(TextHelpers, WidthsCaseTrimAndSign) {
  EXPECT_EQ(FitWidth(std::string(30, 'x') + "tail", 24), std::string(24, 'x'));
  EXPECT_EQ(FitWidth("", 24), std::string(24, ' '));
  EXPECT_EQ(FitWidth("AB", 4), "AB  ");
  EXPECT_EQ(UpperCaseText("o'Brien-2\x7F"), "O'BRIEN-2\x7F");
  EXPECT_EQ(LowerCaseText("SMITH J."), "smith j.");
  EXPECT_EQ(TrimTrailingBlanks("RUNNER  "), "RUNNER");
  EXPECT_EQ(TrimTrailingBlanks(" A B "), " A B");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
  EXPECT_EQ(SignChar(0), '+');
  EXPECT_EQ(SignChar(-1), '-');
  EXPECT_EQ(SignChar(7), '+');
}

TEST(TrackTable, RowsAndPlaceholders) {
  struct Row {
    int code;
    const char* abbrev;
    const char* name;
  };
  // Only the low seven bits of a code count, so 128 + 39 = 167 is Saratoga again. Codes 100 and
  // 127 have no track and show their own digits with a blank name.
  const Row rows[] = {
      {0, "000", "---------------"},   {1, "APx", "Arlington Park "},
      {23, "PMx", "Portland Meadow"},  {39, "Sar", "Saratoga       "},
      {64, "Ril", "Rillito        "},  {85, "Far", "Fargo Horse Par"},
      {99, "Leg", "Legacy Downs   "},  {100, "100", "               "},
      {127, "127", "               "}, {128 + 39, "Sar", "Saratoga       "},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TrackAbbrev(row.code), row.abbrev) << row.code;
    EXPECT_EQ(TrackName(row.code), row.name) << row.code;
  }
}

TEST(TrackCondition, GroupsAndSurfaceMarks) {
  EXPECT_EQ(TrackConditionText(0, 0), "fast");
  EXPECT_EQ(TrackConditionText(0, 3), "mud ");
  EXPECT_EQ(TrackConditionText(1, 0), "firm");
  EXPECT_EQ(TrackConditionText(1, 5), "-5->");
  // Bit 3 is ignored: 10 gives the text of condition 2.
  EXPECT_EQ(TrackConditionText(1, 8 + 2), "yldg");
  EXPECT_EQ(SurfaceMark(0x00), ' ');
  EXPECT_EQ(SurfaceMark(0x01), 'T');
  EXPECT_EQ(SurfaceMark(0x02), 'i');
  // The bits 0x1C and 0xC0 do not change the mark, which here comes from the low two bits.
  EXPECT_EQ(SurfaceMark(0x03 | 0x1C | 0xC0), 't');
  // With 0x20 set the mark is '*', although 0x01 alone would give 'T'.
  EXPECT_EQ(SurfaceMark(0x21), '*');
}

}  // namespace
}  // namespace quorrel
