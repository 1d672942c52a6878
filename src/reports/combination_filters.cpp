#include "reports/combination_filters.h"

#include <cctype>

#include "data/text_helpers.h"

namespace quorrel {
namespace {

struct BoxInfo {
  std::string_view text;
  ComboBoxGroup group;
};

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
// read without copying any of it, since a filter reads every row.
struct AgeAndMark {
  int age = 0;
  char mark = ' ';
  std::size_t at = std::string::npos;
};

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

// Whether one box keeps the row.
bool BoxKeeps(ComboBox box, const ComboFilter& filter, const CombinationEntry& row,
              const AgeAndMark& fields, const ComboChain& chain) {
  const bool raced = chain.has_last_race;
  switch (box) {
    case ComboBox::kColts:
      return fields.mark == '+';
    case ComboBox::kFillies:
      return fields.mark == '^';
    case ComboBox::kTwoYearOld:
      return fields.age == 2;
    case ComboBox::kThreeYearOld:
      return fields.age == 3;
    case ComboBox::kFourAndUp:
      return fields.age >= 4;
    case ComboBox::kDirt:
      return raced && (chain.surface_flags & 1) == 0;
    case ComboBox::kTurf:
      return raced && (chain.surface_flags & 1) != 0;
    case ComboBox::kShort:
      return raced && chain.distance < kLongRaceYards;
    case ComboBox::kLong:
      return raced && chain.distance >= kLongRaceYards;
    case ComboBox::kMaiden:
      return chain.wins == 0;
    case ComboBox::kOneWin:
      return chain.wins == 1;
    case ComboBox::kTwoWins:
      return chain.wins == 2;
    case ComboBox::kOpen:
      return raced && chain.open_race;
    case ComboBox::kTrack: {
      const std::optional<int> track = ComboRowTrack(row);
      return raced && track && filter.track && *track == *filter.track;
    }
    case ComboBox::kHuman:
      return filter.other_person &&
             ReadComboRowFields(row.Text).other_person == *filter.other_person;
  }
  return false;
}

}  // namespace

std::string_view ComboBoxText(ComboBox box) { return kBoxes[static_cast<std::size_t>(box)].text; }

ComboBoxGroup ComboBoxGroupOf(ComboBox box) { return kBoxes[static_cast<std::size_t>(box)].group; }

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

bool ComboFilter::Keeps(const CombinationEntry& row, const ComboChain& chain) const {
  if (!Any()) return true;
  const AgeAndMark fields = ReadAgeAndMark(row.Text);
  // Per group: whether a box of it is ticked, and whether one of those keeps the row.
  std::array<bool, 8> group_ticked{};
  std::array<bool, 8> group_keeps{};
  for (int b = 0; b < kComboBoxCount; ++b) {
    if (!ticked[static_cast<std::size_t>(b)]) continue;
    const auto box = static_cast<ComboBox>(b);
    const auto group = static_cast<std::size_t>(ComboBoxGroupOf(box));
    group_ticked[group] = true;
    if (!group_keeps[group] && BoxKeeps(box, *this, row, fields, chain)) group_keeps[group] = true;
  }
  for (std::size_t g = 0; g < group_ticked.size(); ++g)
    if (group_ticked[g] && !group_keeps[g]) return false;
  return true;
}

}  // namespace quorrel
