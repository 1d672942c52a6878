/*
 * Writes small horse databases into a temporary folder, opens them through HorseFile and checks
 * sorting, name search and lookup by number. The fixture gives each test its own folder, file
 * object and record buffer, and Open must run before a test searches or reads. Record numbers come
 * from the sorted order within each section, so the expected numbers differ from the order in
 * which horses are added.
 */
#include "data/horse_file.h"

#include <gtest/gtest.h>

#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

std::string Padded(const std::string& name) { return FitWidth(name, 24); }
HorseNameSearch Hit(int32_t record) { return {true, record, 0}; }
HorseNameSearch MissAt(int32_t position) { return {false, 0, position}; }

}  // namespace

// Stays outside the unnamed namespace because gtest finds it by argument-dependent lookup in the
// namespace of HorseNameSearch, which does not look into an unnamed namespace nested there.
void PrintTo(const HorseNameSearch& s, std::ostream* out) {
  *out << (s.found ? "record " + std::to_string(s.record)
                   : "miss at " + std::to_string(s.position));
}

namespace {

class HorseFileTest : public ::testing::Test {
 protected:
  void Open(const std::vector<WriterHorse>& horses) {
    DatabaseWriter writer;
    for (const WriterHorse& horse : horses) writer.AddHorse(horse);
    writer.Write(folder_.Path());
    horses_.OpenHorseFiles(folder_.Path());
  }
  // Reads into a local buffer so that the record a search left in buffer_ stays as it was.
  std::string NameAt(int32_t record) {
    HorseRecord buffer;
    horses_.ReadHorseIndex(record, buffer);
    return DecodePackedName(buffer, 24);
  }
  HorseNameSearch Find(const std::string& name) { return horses_.FindHorseName(name, buffer_); }

  TempFolder folder_;
  HorseFile horses_;
  HorseRecord buffer_{};
};

// Section 1 sorts to ALPHA, BRAVO, DELTA, ECHO as records 1 to 4; section 2, marked by the
// trailing 2, sorts to ALPHABET, CHARLIE, ZEBRA as records 5 to 7.
std::vector<WriterHorse> TwoSections() {
  return {{11, "ECHO"},
          {12, "ALPHA"},
          {13, "DELTA"},
          {14, "BRAVO"},
          {21, "ZEBRA", 0, {}, {}, 2},
          {22, "CHARLIE", 0, {}, {}, 2},
          {23, "ALPHABET", 0, {}, {}, 2}};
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
  EXPECT_EQ(Find(Padded("DELTA")), Hit(3));
  // A hit also leaves the matching index record in the caller's buffer.
  EXPECT_EQ(HorseIndexRecord::Decode(buffer_).HorseNumber, 13);
  EXPECT_EQ(Find(Padded("delta")), Hit(3));
  EXPECT_EQ(Find(Padded("CHARLIE")), Hit(6));  // section 2 only: above Section1Count
  EXPECT_EQ(HorseIndexRecord::Decode(buffer_).HorseNumber, 22);
}

TEST_F(HorseFileTest, ShortNamesMatchAsPrefixesLongNamesNever) {
  Open(TwoSections());
  // Padded, ALPHA is exact; unpadded it is a prefix that ALPHA itself matches first.
  EXPECT_EQ(Find(Padded("ALPHA")), Hit(1));
  // ALPH begins both ALPHA (record 1) and ALPHABET (record 5), so only the hit itself is checked.
  EXPECT_TRUE(Find("ALPH").found);
  EXPECT_EQ(Find(Padded("ALPHABET")), Hit(5));
  // This key has 25 characters, one more than the name field holds, so it cannot match although
  // its first 24 equal ALPHA's field.
  EXPECT_FALSE(Find(Padded("ALPHA") + "X").found);
}

TEST_F(HorseFileTest, MissesReturnTheSectionOnePositionNearTheName) {
  Open(TwoSections());
  const HorseNameSearch cat = Find(Padded("CAT"));  // between BRAVO (2) and DELTA (3)
  EXPECT_TRUE(cat == MissAt(2) || cat == MissAt(3)) << cat.position;
  // Section 1 has four records, so a name after all of them gives 4 + 1 = 5; ZEBRA in section 2
  // plays no part.
  EXPECT_EQ(Find(Padded("ZULU")), MissAt(5));  // after every section-1 name
  EXPECT_EQ(Find(Padded("AARDVARK")), MissAt(1));
}

TEST_F(HorseFileTest, EmptySectionOneMissesAtOne) {
  Open({{1, "ONLY HORSE", 0, {}, {}, 2}});
  EXPECT_EQ(horses_.Section1Count(), 0);
  // With section 1 empty, section 2 starts at record 1.
  EXPECT_EQ(Find(Padded("ONLY HORSE")), Hit(1));
  EXPECT_EQ(Find(Padded("OTHER")), MissAt(1));
}

TEST_F(HorseFileTest, NameByNumberUsesTheMap) {
  Open({{5, "FIVE"}, {9, "NINE"}});
  const std::optional<PackedHorseName> nine = horses_.HorseNameByNumber(9);
  ASSERT_TRUE(nine.has_value());
  EXPECT_EQ(DecodePackedName(*nine, 20), FitWidth("NINE", 20));
  // Copied before the failing lookup, to show that an unknown number leaves the file's own record
  // buffer untouched.
  const HorseRecord before = horses_.HorseRecordBuffer();
  EXPECT_FALSE(horses_.HorseNameByNumber(7).has_value());  // map record 0
  EXPECT_EQ(horses_.HorseRecordBuffer(), before);
}

}  // namespace
}  // namespace quorrel
