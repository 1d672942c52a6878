#include "data/race_key.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(RaceWord, TrackCodeIsStoredRotated) {
  // Track 64 in race 2, finish 1: bit 9 holds track bit 6, so a reader that
  // ignored bit 9 would see track 0.
  EXPECT_EQ(MakeRaceWord(64, 2, 1), 0x0241);
  EXPECT_EQ(DecodeRaceWord(0x0241), (RaceWordParts{64, 2, 1}));

  const RaceWord saratoga = MakeRaceWord(39, 7, 3);
  EXPECT_EQ(saratoga >> 10, 39);
  EXPECT_EQ((saratoga >> 9) & 1, 0);
  EXPECT_EQ((saratoga >> 5) & 15, 7);
  EXPECT_EQ(saratoga & 31, 3);

  for (int track = 0; track < 128; ++track) {
    ASSERT_EQ(DecodeTrackBits(EncodeTrackBits(track)), track);
    ASSERT_EQ(DecodeRaceWord(MakeRaceWord(track, 15, 31)), (RaceWordParts{track, 15, 31}));
  }
}

TEST(RaceWord, FormatRaceRefAlignsRaceAndFinish) {
  EXPECT_EQ(FormatRaceRef(MakeRaceWord(39, 7, 3)), " 7Sar3 ");
  EXPECT_EQ(FormatRaceRef(MakeRaceWord(2, 12, 14)), "12Aqu14");
  EXPECT_EQ(FormatShortDate(16000) + "-" + FormatRaceRef(MakeRaceWord(39, 7, 3)),
            "18Sep17- 7Sar3 ");
}

TEST(RaceKey, BytesAreDayThenWordBigEndian) {
  const RaceKey key = RaceKey::Make(0x1234, 0xABCD);
  EXPECT_EQ(key.bytes, (std::array<uint8_t, 4>{0x12, 0x34, 0xAB, 0xCD}));
  EXPECT_EQ(key.Day(), 0x1234);
  EXPECT_EQ(key.Word(), 0xABCD);
  EXPECT_EQ(key.FinishBits(), 0x0D);
  EXPECT_EQ(key.WithoutFinishBits().Word(), 0xABC0);
  EXPECT_TRUE(RaceKey::None().IsNone());
  EXPECT_TRUE(RaceKey::Make(0xFFFF, 0).IsNone());
  // Byte order compares by day first, then by the race word.
  EXPECT_LT(RaceKey::Make(1, 0xFFFF), RaceKey::Make(2, 0));
  EXPECT_LT(RaceKey::Make(2, 0x0001), RaceKey::Make(2, 0x0100));
}

}  // namespace
}  // namespace quorrel
