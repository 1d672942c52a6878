#include "reports/combination_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/day_number.h"
#include "data/horse_format.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "reports/horse_age.h"

namespace quorrel {
namespace {

constexpr int kComboVisibleRows = 31;
constexpr int kMaxInitialComboRow = 23;

// Date, "-", race number, track, a blank and the finish position right-aligned:
// 16 characters.
std::string LastRaceText(const RaceKey& key) {
  std::string t = FormatShortDate(key.Day());
  t.append("-").append(FormatRaceRef(key.Word()));  // 15 characters
  std::string text = t.substr(0, 13);
  text.append(" ").append(t.substr(13, 2));
  if (text[15] == ' ') std::swap(text[14], text[15]);
  return text;
}

std::string BuildRowText(Database& db, const HorseIndexRecord& horse, ComboPartner partner,
                         uint16_t today_year) {
  // The browser's age is taken on 8 bits: a horse foaled after this year shows 2xx.
  const int age = HorseAge(today_year, horse.BirthByte) & 0xFF;
  const std::string person = partner == ComboPartner::kJockey
                                 ? db.jockeys.JockeyNameByNumber(horse.JockeyNumber)
                                 : db.trainers.TrainerNameByNumber(horse.TrainerNumber);
  std::string text = AgeAndMarkText(age, horse.BirthByte);
  text.append(" ")
      .append(DecodePackedName(horse.PackedName, 20))
      .append("  ")
      .append(LowerCaseText(person.substr(0, 16)))
      .append("  ")
      .append(LastRaceText(horse.LastRaceKey));
  return text;
}

// `count` characters from column `first` (1-based), blanks past the end.
std::string Columns(const std::string& text, std::size_t first, std::size_t count) {
  const std::size_t start = first - 1;
  return FitWidth(start < text.size() ? std::string_view(text).substr(start) : "", count);
}

std::string SortKey(const CombinationEntry& row, ComboSort sort) {
  switch (sort) {
    case ComboSort::kHorse:
      return Columns(row.Text, 5, 20);
    case ComboSort::kHuman:
      return Columns(row.Text, 27, 15).append(Columns(row.Text, 5, 7));
    case ComboSort::kTrack:
      return Columns(row.Text, 55, 3).append(Columns(row.Text, 5, 20));
    case ComboSort::kDate: {
      std::string key(reinterpret_cast<const char*>(row.ComboDateKey.bytes.data()), 2);
      return key.append(Columns(row.Text, 5, 20));
    }
  }
  return {};
}

// Keys of one kind have one length; memcmp compares bytes as unsigned.
int CompareKeys(const std::string& a, const std::string& b) {
  return std::memcmp(a.data(), b.data(), a.size());
}

}  // namespace

CombinationList BuildCombinationRows(Database& db, const std::vector<int32_t>& horse_numbers,
                                     ComboPartner partner, uint16_t today_year) {
  CombinationList rows;
  rows.reserve(horse_numbers.size());
  for (const int32_t number : horse_numbers) {
    if (!db.horses.HorseNameByNumber(number)) continue;
    const HorseIndexRecord horse = HorseIndexRecord::Decode(db.horses.HorseRecordBuffer());
    rows.push_back({BuildRowText(db, horse, partner, today_year), horse.LastRaceKey,
                    static_cast<uint32_t>(horse.HorseNumber) & kHorseRecordNumberMask});
  }
  return rows;
}

int SortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                        int selected) {
  const std::size_t n = rows.size();
  std::vector<std::string> keys(n);
  for (std::size_t r = 0; r < n; ++r) keys[r] = SortKey(rows[r], sort);
  const bool descending = sort == ComboSort::kDate;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const int order = CompareKeys(keys[i], keys[j]);
      if (descending ? order >= 0 : order <= 0) continue;
      std::swap(rows[i], rows[j]);
      std::swap(keys[i], keys[j]);
      // The selection follows the current horse's row wherever it lands.
      if (rows[i].ComboHorseId == current_horse_id) selected = static_cast<int>(i);
      if (rows[j].ComboHorseId == current_horse_id) selected = static_cast<int>(j);
    }
  }
  return selected;
}

int InitialComboRow(const CombinationList& rows, uint32_t current_horse_id) {
  for (std::size_t r = rows.size(); r-- > 0;)
    if (rows[r].ComboHorseId == current_horse_id) return static_cast<int>(r);
  return std::min(static_cast<int>(rows.size() / 2), kMaxInitialComboRow);
}

int CentredTopRow(int selected, int row_count) {
  const int last_visible = std::min(selected + kComboVisibleRows / 2, row_count - 1);
  return std::max(0, last_visible - (kComboVisibleRows - 1));
}

}  // namespace quorrel
