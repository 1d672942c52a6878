#include "reports/combination_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>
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
constexpr std::size_t kPersonWidth = 16;    // columns 27-42
constexpr std::size_t kLastRaceWidth = 16;  // columns 45-60
// What a person number that names no one decodes to.
constexpr char kNobody = '\x7F';

// Date, "-", race number, track, a blank and the finish position right-aligned:
// 16 characters, all blank for a horse that has not raced.
std::string LastRaceText(const RaceKey& key) {
  if (key.IsNone()) return std::string(kLastRaceWidth, ' ');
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
  std::string person = partner == ComboPartner::kJockey
                           ? db.jockeys.JockeyNameByNumber(horse.JockeyNumber)
                           : db.trainers.TrainerNameByNumber(horse.TrainerNumber);
  person.resize(kPersonWidth);
  // A horse that has not raced has had no jockey: the name of nobody is left
  // blank as its race is. For a horse that has raced it marks a number that
  // names no one.
  if (horse.LastRaceKey.IsNone() && person == std::string(kPersonWidth, kNobody))
    person.assign(kPersonWidth, ' ');
  std::string text = AgeAndMarkText(age, horse.BirthByte);
  text.append(" ")
      .append(DecodePackedName(horse.PackedName, 20))
      .append("  ")
      .append(LowerCaseText(person))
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
      // Whether the horse has raced first, so that in the newest-first order
      // the horses that have not come after every date.
      std::string key(1, row.ComboDateKey.IsNone() ? '\0' : '\1');
      key.append(reinterpret_cast<const char*>(row.ComboDateKey.bytes.data()), 2);
      return key.append(Columns(row.Text, 5, 20));
    }
  }
  return {};
}

// Keys of one kind have one length; memcmp compares bytes as unsigned.
int CompareKeys(const std::string& a, const std::string& b) {
  return std::memcmp(a.data(), b.data(), a.size());
}

// Counts over list rows 0 .. n-1 (a Fenwick tree): how many counted rows stand
// before a row, and which counted row has k counted rows before it.
class PositionCounts {
 public:
  explicit PositionCounts(std::size_t n) : tree_(n + 1, 0) {}

  void Add(std::size_t row, int delta) {
    for (std::size_t i = row + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }
  int CountBefore(std::size_t row) const {
    int count = 0;
    for (std::size_t i = row; i > 0; i -= i & (~i + 1)) count += tree_[i];
    return count;
  }
  std::size_t Nth(int k) const {
    std::size_t row = 0;
    for (std::size_t step = std::bit_floor(tree_.size()); step > 0; step /= 2) {
      if (row + step < tree_.size() && tree_[row + step] <= k) {
        row += step;
        k -= tree_[row];
      }
    }
    return row;
  }

 private:
  std::vector<int> tree_;
};

// Where the exchange sort puts the rows of one run of equal keys. `run` holds
// their list rows in list order, `smaller_before[k]` how many rows of smaller
// keys stand before run[k], and `first` is the run's first sorted row (the
// number of rows of smaller keys).
//
// Pass i of the exchange sort carries a running minimum along the rows after
// row i: each row that beats it takes row i and pushes the old minimum to
// where it stood. While rows of smaller keys remain, each pass ends with one
// of them at row i, and it moves a row of this run only when the first row
// from row i on that is of this run or of a smaller key is of this run: that
// row is then pushed to the first smaller key after it, past the other rows
// of the run before that key. Seen from the run, its rows that stand before
// the first smaller key left form a queue: each smaller key sends the queue's
// front to its back, the run's rows after that key join the queue's back, and
// once no smaller key is left the queue comes out in order. Keeping the queue
// as a ring (T with a start point; a turn moves the start) makes each joining
// row an insertion at the start point; the insertions replayed backwards over
// free slots give each row its place in T.
void PlaceEqualKeys(std::span<const std::size_t> run, std::span<const std::size_t> smaller_before,
                    std::size_t first, std::vector<std::size_t>& new_row) {
  const std::size_t m = run.size();
  if (m == 1) {  // most keys: no queue to keep
    new_row[run[0]] = first;
    return;
  }
  std::vector<std::size_t> insert_at(m);
  std::size_t start = 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (k > 0) start = (start + smaller_before[k] - smaller_before[k - 1]) % k;
    insert_at[k] = start++;
  }
  start = (start + first - smaller_before[m - 1]) % m;

  PositionCounts free_slots(m);
  for (std::size_t slot = 0; slot < m; ++slot) free_slots.Add(slot, 1);
  for (std::size_t k = m; k-- > 0;) {
    const std::size_t slot = free_slots.Nth(static_cast<int>(insert_at[k]));
    free_slots.Add(slot, -1);
    new_row[run[k]] = first + (slot + m - start) % m;
  }
}

// When the exchange sort last exchanged a row: pass i and row j of that
// exchange, then the row's final place (of two rows exchanged together, the
// selection ends on the one that went to row j, the later final place).
using ExchangeTime = std::tuple<std::size_t, std::size_t, std::size_t>;

// The last exchange of run[k] (of a run as PlaceEqualKeys takes it), which
// ends at row `last_row`; nothing when the sort never moves it.
//
// The smaller keys leave in the order of their rows: pass t - 1 takes the
// t-th, and the queue's front, when it turns over then, lands on that key's
// own row. The row turns over first when the k rows ahead of it in the queue
// have, then once every round of the queue as long as it was at that turn;
// the queue grows by the run's rows before each smaller key, so the turns are
// counted a stretch of one queue length at a time. Once no smaller key is
// left, the pass that ends the row at last_row exchanges it too, unless it
// already stands there.
std::optional<ExchangeTime> LastExchange(std::span<const std::size_t> run,
                                         std::span<const std::size_t> smaller_before, std::size_t k,
                                         std::size_t first, const PositionCounts& earlier,
                                         std::size_t last_row) {
  const std::size_t m = run.size();
  std::size_t turned_at = 0;  // the smaller key of the last turn, counted from 1
  std::size_t t = smaller_before[k] + k + 1;
  while (t <= first) {
    // The queue's length at turn t: the run's rows before the t-th smaller key.
    const auto length = static_cast<std::size_t>(
        std::upper_bound(smaller_before.begin(), smaller_before.end(), t - 1) -
        smaller_before.begin());
    const std::size_t stretch_end = length < m ? std::min(smaller_before[length], first) : first;
    const std::size_t turns = (stretch_end - t) / length;
    turned_at = t + turns * length;
    t = turned_at + length;
  }
  const std::size_t row_before =
      turned_at > 0 ? earlier.Nth(static_cast<int>(turned_at - 1)) : run[k];
  if (row_before != last_row) return ExchangeTime{last_row, row_before, last_row};
  if (turned_at > 0) return ExchangeTime{turned_at - 1, row_before, last_row};
  return std::nullopt;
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

std::string CombinationHeading(ComboPartner partner) {
  std::string text = FitWidth("Age", 4);
  text.append(FitWidth("Horse", 20))
      .append("  ")
      .append(FitWidth(partner == ComboPartner::kJockey ? "Jockey" : "Trainer", kPersonWidth))
      .append("  ")
      .append(FitWidth("Date", 8))  // the date and the "-"
      .append(FitWidth("Race", 5))  // the race number and the track
      .append(FitWidth("Fin", 3));  // the blank and the finish position
  return text;
}

int SortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                        int selected) {
  if (rows.size() <= kExchangeSortRows)
    return ExchangeSortCombinationList(rows, sort, current_horse_id, selected);
  return FastSortCombinationList(rows, sort, current_horse_id, selected);
}

int ExchangeSortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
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

int FastSortCombinationList(CombinationList& rows, ComboSort sort, uint32_t current_horse_id,
                            int selected) {
  const std::size_t n = rows.size();
  std::vector<std::string> keys(n);
  for (std::size_t r = 0; r < n; ++r) keys[r] = SortKey(rows[r], sort);
  const bool descending = sort == ComboSort::kDate;
  const auto sorts_before = [&](std::size_t a, std::size_t b) {
    const int order = CompareKeys(keys[a], keys[b]);
    return descending ? order > 0 : order < 0;
  };
  // Each run of equal keys in list order; the exchange sort leaves the runs
  // in key order, so only the order inside each run is left to find.
  std::vector<std::size_t> by_key(n);
  for (std::size_t r = 0; r < n; ++r) by_key[r] = r;
  std::stable_sort(by_key.begin(), by_key.end(), sorts_before);

  std::vector<std::size_t> new_row(n);
  // The exchange sort selects the current horse's row each time it moves
  // one: where the row it moved last ends.
  std::optional<ExchangeTime> last_current;
  PositionCounts earlier(n);                // the list rows of the runs already placed
  std::vector<std::size_t> smaller_before;  // per row of a run: rows of smaller keys before it
  for (std::size_t first = 0; first < n;) {
    std::size_t end = first + 1;
    while (end < n && !sorts_before(by_key[first], by_key[end])) ++end;
    const std::span<const std::size_t> run(by_key.data() + first, end - first);
    smaller_before.resize(run.size());
    for (std::size_t k = 0; k < run.size(); ++k)
      smaller_before[k] = static_cast<std::size_t>(earlier.CountBefore(run[k]));
    PlaceEqualKeys(run, smaller_before, first, new_row);
    for (std::size_t k = 0; k < run.size(); ++k) {
      if (rows[run[k]].ComboHorseId != current_horse_id) continue;
      const std::optional<ExchangeTime> time =
          LastExchange(run, smaller_before, k, first, earlier, new_row[run[k]]);
      if (time && (!last_current || *time > *last_current)) last_current = time;
    }
    for (const std::size_t r : run) earlier.Add(r, 1);
    first = end;
  }

  CombinationList sorted(n);
  for (std::size_t r = 0; r < n; ++r) sorted[new_row[r]] = std::move(rows[r]);
  rows = std::move(sorted);
  return last_current ? static_cast<int>(std::get<2>(*last_current)) : selected;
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
