/*
 * Decides which rows of the list stay under the ticked boxes. ReadComboRowFacts reduces a row and
 * its chain to one bit per box, and ComboRowTest reduces a filter to one mask per ticked group; a
 * row passes when its bits meet every mask. "Track" and "Human" compare with a chosen value, so
 * they have no bit and are tested apart. ComboFilter::Keeps does both steps for a single row.
 */
#include "reports/combination_filters.h"

#include <cctype>

#include "data/text_helpers.h"

namespace quorrel {
namespace {

struct BoxInfo {
  std::string_view text;
  ComboBoxGroup group;
};

// Indexed by the value of ComboBox, so the entries must keep that enumeration's order.
constexpr std::array<BoxInfo, kComboBoxCount> kBoxes = {{
    {"COLTS +", ComboBoxGroup::kSex},
    {"FILLIES +", ComboBoxGroup::kSex},
    {"2 yr-old", ComboBoxGroup::kAge},
    {"3 yr-old", ComboBoxGroup::kAge},
    {"4 and up", ComboBoxGroup::kAge},
    {"DIRT", ComboBoxGroup::kSurface},
    {"TURF", ComboBoxGroup::kSurface},
    {"SHORT", ComboBoxGroup::kDistance},
    {"LONG", ComboBoxGroup::kDistance},
    {"Maiden", ComboBoxGroup::kRecord},
    {"1 WIN", ComboBoxGroup::kRecord},
    {"2  WINS", ComboBoxGroup::kRecord},
    {"OPEN", ComboBoxGroup::kOpen},
    {"Track", ComboBoxGroup::kTrack},
    {"Human", ComboBoxGroup::kHuman},
}};

// The age and the sex mark in front of a row's name, and where the mark
// stands (npos for none): all that the boxes but "Human" read of its text,
// read without copying any of it.
struct AgeAndMark {
  int age = 0;
  char mark = ' ';
  std::size_t at = std::string::npos;
};

// Only digits before the first mark count towards the age, and other characters there are skipped:
// " 3+" gives 3. Without a mark the age stays 0, even if the text holds digits.
AgeAndMark ReadAgeAndMark(const std::string& text) {
  AgeAndMark read;
  read.at = text.find_first_of("+^");
  if (read.at == std::string::npos) return read;
  for (std::size_t i = 0; i < read.at; ++i)
    if (std::isdigit(static_cast<unsigned char>(text[i])))
      read.age = read.age * 10 + (text[i] - '0');
  read.mark = text[read.at];
  return read;
}

// The box's bit in ComboRowFacts::boxes.
constexpr uint16_t Bit(ComboBox box) {
  // Fifteen boxes use bits 0 to 14 of the 16; a seventeenth box would need a wider type here, in
  // the facts and in the masks.
  return static_cast<uint16_t>(1u << static_cast<unsigned>(box));
}

}  // namespace

std::string_view ComboBoxText(ComboBox box) { return kBoxes[static_cast<std::size_t>(box)].text; }

ComboBoxGroup ComboBoxGroupOf(ComboBox box) { return kBoxes[static_cast<std::size_t>(box)].group; }

// With a three-digit age the mark is at index 3, so the shift is 1 and the names are read from
// indexes 5 and 27. A text that ends before a name leaves that name empty.
ComboRowFields ReadComboRowFields(const std::string& text) {
  ComboRowFields fields;
  const AgeAndMark read = ReadAgeAndMark(text);
  const std::size_t mark = read.at;
  if (mark == std::string::npos) return fields;
  fields.age = read.age;
  fields.mark = read.mark;
  // Columns 5 and 27 for a two-digit age, whose mark is in column 3.
  const std::size_t shift = mark >= 2 ? mark - 2 : 0;
  if (text.size() > 4 + shift)
    fields.horse = TrimTrailingBlanks(FitWidth(text.substr(4 + shift), 20));
  if (text.size() > 26 + shift) fields.other_person = FitWidth(text.substr(26 + shift), 16);
  return fields;
}

std::optional<int> ComboRowTrack(const CombinationEntry& row) {
  if (row.ComboDateKey.IsNone()) return std::nullopt;
  return DecodeRaceWord(row.ComboDateKey.Word()).track;
}

bool ComboFilter::Any() const {
  for (const bool t : ticked)
    if (t) return true;
  return false;
}

// Prepares the filter and reads the facts anew on each call; for a long list, keep one
// ComboRowTest and the stored facts instead.
bool ComboFilter::Keeps(const CombinationEntry& row, const ComboChain& chain) const {
  return ComboRowTest(*this).Keeps(ReadComboRowFacts(row, chain), row);
}

ComboRowFacts ReadComboRowFacts(const CombinationEntry& row, const ComboChain& chain) {
  const AgeAndMark fields = ReadAgeAndMark(row.Text);
  const bool raced = chain.has_last_race;
  const bool turf = (chain.surface_flags & 1) != 0;
  const bool long_race = chain.distance >= kLongRaceYards;
  ComboRowFacts facts;
  auto keeps = [&facts](ComboBox box, bool kept) {
    if (kept) facts.boxes |= Bit(box);
  };
  keeps(ComboBox::kColts, fields.mark == '+');
  keeps(ComboBox::kFillies, fields.mark == '^');
  keeps(ComboBox::kTwoYearOld, fields.age == 2);
  keeps(ComboBox::kThreeYearOld, fields.age == 3);
  keeps(ComboBox::kFourAndUp, fields.age >= 4);
  // "Not turf" and "not long" would also hold for a horse that has no last race, so these boxes
  // ask for the race first.
  keeps(ComboBox::kDirt, raced && !turf);
  keeps(ComboBox::kTurf, raced && turf);
  keeps(ComboBox::kShort, raced && !long_race);
  keeps(ComboBox::kLong, raced && long_race);
  // Three wins or more set no bit of this group, so such a horse drops out once any of its boxes
  // is ticked.
  keeps(ComboBox::kMaiden, chain.wins == 0);
  keeps(ComboBox::kOneWin, chain.wins == 1);
  keeps(ComboBox::kTwoWins, chain.wins == 2);
  keeps(ComboBox::kOpen, raced && chain.open_race);
  const std::optional<int> track = ComboRowTrack(row);
  if (raced && track) facts.track = static_cast<int16_t>(*track);
  return facts;
}

// With "2 yr-old", "3 yr-old" and "TURF" ticked, the masks are 0x0C for age and 0x40 for surface.
// A two-year-old last raced on turf has bits 0x04 and 0x40 and meets both; one last raced on dirt
// fails the second.
ComboRowTest::ComboRowTest(const ComboFilter& filter)
    : track_(filter.track), other_person_(filter.other_person) {
  std::array<uint16_t, kComboBoxGroupCount> by_group{};
  for (int b = 0; b < kComboBoxCount; ++b) {
    if (!filter.ticked[static_cast<std::size_t>(b)]) continue;
    const auto box = static_cast<ComboBox>(b);
    if (box == ComboBox::kTrack)
      track_ticked_ = true;
    else if (box == ComboBox::kHuman)
      human_ticked_ = true;
    else
      by_group[static_cast<std::size_t>(ComboBoxGroupOf(box))] |= Bit(box);
  }
  // Groups without a ticked box must be left out, since no row could ever meet a mask of zero.
  for (const uint16_t boxes : by_group)
    if (boxes != 0) group_boxes_[static_cast<std::size_t>(groups_++)] = boxes;
}

// Reads the row's text again, as the facts hold no names. The comparison takes in the trailing
// blanks of the shown field, so the filter's name must be in that same form; without a name no row
// passes.
bool ComboRowTest::HumanKeeps(const CombinationEntry& row) const {
  return other_person_ && ReadComboRowFields(row.Text).other_person == *other_person_;
}

}  // namespace quorrel
