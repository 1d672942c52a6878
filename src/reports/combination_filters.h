#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reports/combination_record.h"
#include "reports/combination_rows.h"

namespace quorrel {

// The combination browser's check boxes, in the window's order.
enum class ComboBox {
  kColts,
  kFillies,
  kTwoYearOld,
  kThreeYearOld,
  kFourAndUp,
  kDirt,
  kTurf,
  kShort,
  kLong,
  kMaiden,
  kOneWin,
  kTwoWins,
  kOpen,
  kTrack,
  kHuman,
};
inline constexpr int kComboBoxCount = 15;

// The boxes of one group combine with "or", the groups with "and".
enum class ComboBoxGroup { kSex, kAge, kSurface, kDistance, kRecord, kOpen, kTrack, kHuman };
inline constexpr int kComboBoxGroupCount = 8;

// The box's text as the window spells it ("COLTS +", "Maiden", "2  WINS");
// the "Human" box is renamed to the other kind by the window.
std::string_view ComboBoxText(ComboBox box);
ComboBoxGroup ComboBoxGroupOf(ComboBox box);

// The last races at or beyond this distance are long.
inline constexpr uint16_t kLongRaceYards = 1760;

// The fields of a row that its text holds: the age and sex mark in front of
// the name (a three-digit age moves every later column one place right).
struct ComboRowFields {
  int age = 0;
  char mark = ' ';           // "+" or "^"
  std::string horse;         // columns 5-24 without trailing blanks
  std::string other_person;  // columns 27-42 as shown (16 characters)
};
ComboRowFields ReadComboRowFields(const std::string& text);

// The track code of a row's last race, none for a horse without one.
std::optional<int> ComboRowTrack(const CombinationEntry& row);

// What every box but "Human" reads of a row and its chain, read once when a
// list is filled, so that a filter over a long list reads four bytes a row:
// the boxes that keep the row on their own (bit b for box b, neither "Track"
// nor "Human") and its last race's track.
struct ComboRowFacts {
  uint16_t boxes = 0;
  int16_t track = -1;  // -1 for a horse without a last race
};
ComboRowFacts ReadComboRowFacts(const CombinationEntry& row, const ComboChain& chain);

// Which boxes are ticked, and for "Track" and "Human" the row they compare
// with: its last race's track and its other person, taken when the box was
// ticked (none when no row was selected or the row has no last race).
struct ComboFilter {
  std::array<bool, kComboBoxCount> ticked{};
  std::optional<int> track;
  std::optional<std::string> other_person;

  bool Ticked(ComboBox box) const { return ticked[static_cast<std::size_t>(box)]; }
  bool Any() const;
  // Whether the row passes every group that has a box ticked. A horse without
  // a last race passes no surface, distance, "OPEN" or "Track" box.
  bool Keeps(const CombinationEntry& row, const ComboChain& chain) const;
};

// A filter made ready for many rows: the ticked boxes of each group are
// found once, so that a row costs a test of its facts per group ticked.
class ComboRowTest {
 public:
  explicit ComboRowTest(const ComboFilter& filter);
  // As ComboFilter::Keeps of the row its facts were read from.
  bool Keeps(const ComboRowFacts& facts, const CombinationEntry& row) const {
    return KeepsFacts(facts) && (!human_ticked_ || HumanKeeps(row));
  }
  // Whether the row's facts pass; all there is to it unless "Human" is ticked.
  bool KeepsFacts(const ComboRowFacts& facts) const {
    for (int g = 0; g < groups_; ++g)
      if ((facts.boxes & group_boxes_[static_cast<std::size_t>(g)]) == 0) return false;
    return !track_ticked_ || (track_ && facts.track >= 0 && facts.track == *track_);
  }
  bool ReadsText() const { return human_ticked_; }

 private:
  bool HumanKeeps(const CombinationEntry& row) const;

  // The ticked boxes of each ticked group that the facts answer for.
  std::array<uint16_t, kComboBoxGroupCount> group_boxes_{};
  int groups_ = 0;
  bool track_ticked_ = false;
  bool human_ticked_ = false;
  std::optional<int> track_;
  std::optional<std::string> other_person_;
};

}  // namespace quorrel
