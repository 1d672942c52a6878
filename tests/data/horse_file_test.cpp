#include "data/horse_file.h"

#include <gtest/gtest.h>

#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

std::string Padded(const std::string& name) { return FitWidth(name, 24); }

class HorseFileTest : public ::testing::Test {
 protected:
  void Open(const std::vector<WriterHorse>& horses) {
    DatabaseWriter writer;
    for (const WriterHorse& horse : horses) writer.AddHorse(horse);
    writer.Write(folder_.Path());
    horses_.OpenHorseFiles(folder_.Path());
  }
  std::string NameAt(int32_t record) {
    HorseRecord buffer;
    horses_.ReadHorseIndex(record, buffer);
    return DecodePackedName(buffer, 24);
  }
  int32_t Find(const std::string& name) { return horses_.FindHorseName(name, buffer_); }

  TempFolder folder_;
  HorseFile horses_;
  HorseRecord buffer_{};
};

std::vector<WriterHorse> TwoSections() {
  return {{11, "ECHO"},  {12, "ALPHA"},      {13, "DELTA"}, {14, "BRAVO"},
          {21, "ZEBRA", 0, {}, {}, 2}, {22, "CHARLIE", 0, {}, {}, 2}, {23, "ALPHABET", 0, {}, {}, 2}};
}

TEST_F(HorseFileTest, SectionsAreSortedOnTheirOwn) {
  Open(TwoSections());
  ASSERT_EQ(horses_.Section1Count(), 4);
  ASSERT_EQ(horses_.Section2Count(), 3);
  const char* expected[] = {"ALPHA", "BRAVO", "DELTA", "ECHO", "ALPHABET", "CHARLIE", "ZEBRA"};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(NameAt(r), Padded(expected[r - 1]));
}

TEST_F(HorseFileTest, FindsInEitherSectionAndInAnyCase) {
  Open(TwoSections());
  EXPECT_EQ(Find(Padded("DELTA")), 3);
  EXPECT_EQ(HorseIndexRecord::Decode(buffer_).HorseNumber, 13);
  EXPECT_EQ(Find(Padded("delta")), 3);
  EXPECT_EQ(Find(Padded("CHARLIE")), 6);  // section 2 only: above Section1Count
  EXPECT_EQ(HorseIndexRecord::Decode(buffer_).HorseNumber, 22);
}

TEST_F(HorseFileTest, ShortNamesMatchAsPrefixesLongNamesNever) {
  Open(TwoSections());
  // Padded, ALPHA is exact; unpadded it is a prefix that ALPHA itself matches first.
  EXPECT_EQ(Find(Padded("ALPHA")), 1);
  EXPECT_GT(Find("ALPH"), 0);
  EXPECT_EQ(Find(Padded("ALPHABET")), 5);
  EXPECT_LE(Find(Padded("ALPHA") + "X"), 0);
}

TEST_F(HorseFileTest, MissesReturnTheSectionOnePositionNearTheName) {
  Open(TwoSections());
  const int32_t charlie_like = Find(Padded("CAT"));  // between BRAVO (2) and DELTA (3)
  EXPECT_TRUE(charlie_like == -2 || charlie_like == -3) << charlie_like;
  EXPECT_EQ(Find(Padded("ZULU")), -5);  // after every section-1 name
  EXPECT_EQ(Find(Padded("AARDVARK")), -1);
}

TEST_F(HorseFileTest, EmptySectionOneMissesAtOne) {
  Open({{1, "ONLY HORSE", 0, {}, {}, 2}});
  EXPECT_EQ(horses_.Section1Count(), 0);
  EXPECT_EQ(Find(Padded("ONLY HORSE")), 1);
  EXPECT_EQ(Find(Padded("OTHER")), -1);
}

TEST_F(HorseFileTest, NameByNumberUsesTheMap) {
  Open({{5, "FIVE"}, {9, "NINE"}});
  const std::optional<PackedHorseName> nine = horses_.HorseNameByNumber(9);
  ASSERT_TRUE(nine.has_value());
  EXPECT_EQ(DecodePackedName(*nine, 20), FitWidth("NINE", 20));
  const HorseRecord before = horses_.HorseRecordBuffer();
  EXPECT_FALSE(horses_.HorseNameByNumber(7).has_value());  // map record 0
  EXPECT_EQ(horses_.HorseRecordBuffer(), before);
}

}  // namespace
}  // namespace quorrel
