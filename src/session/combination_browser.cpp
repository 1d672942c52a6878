/*
 * Lists one person's combinations, holding the whole set in rows_ while the list control shows
 * some of its places. An index from the list leads through ShownPlaces to a place in rows_, and
 * row_kinds_ gives for that place the index of its facts in records_by_facts_. Show fills all of
 * these, a filter picks other places, and a sort rewrites the rows at the places shown. ShowRows
 * totals the record line, so Show and ApplyFilter both go through it.
 */
#include "session/combination_browser.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/io_error.h"
#include "platform/text_file.h"
#include "reports/combination_csv.h"
#include "reports/file_names.h"
#include "session/dialogs.h"
#include "session/keys.h"

namespace quorrel {
namespace {

// The kind as the caption, the labels and the sort group name it.
const char* KindWord(PersonKind kind) {
  return kind == PersonKind::kTrainer ? "Trainer" : "Jockey";
}

PersonKind OtherKindOf(PersonKind kind) {
  return kind == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer;
}

// Packs the boxes into the upper 16 bits and the track into the lower 16: boxes 3 and track 5 give
// 0x00030005. Without the cast to 16 bits a negative track would fill the upper half and hide the
// boxes.
uint32_t FactsKey(const ComboRowFacts& facts) {
  return static_cast<uint32_t>(facts.boxes) << 16 | static_cast<uint16_t>(facts.track);
}

}  // namespace

void CombinationBrowser::Show(PersonKind kind, const std::string& person_text, CombinationList rows,
                              uint32_t current_horse_id) {
  std::vector<ComboChain> chains(rows.size());
  Show(kind, person_text, std::move(rows), std::move(chains), current_horse_id);
}

void CombinationBrowser::Show(PersonKind kind, const std::string& person_text, CombinationList rows,
                              std::vector<ComboChain> chains, uint32_t current_horse_id) {
  kind_ = kind;
  const std::string word = KindWord(kind);
  caption_ = word + " =  " + person_text;
  human_label_ = word + " Combos";
  human_name_ = person_text;
  other_kind_ = KindWord(OtherKindOf(kind));
  column_heading_ = CombinationHeading(kind == PersonKind::kTrainer ? ComboPartner::kJockey
                                                                    : ComboPartner::kTrainer);
  // Worked out while `rows` is still whole; the loop below moves its entries away.
  const int initial_row = InitialComboRow(rows, current_horse_id);
  // The loop indexes both vectors by the same i, so missing chains become empty ones and surplus
  // chains are dropped.
  chains.resize(rows.size());
  rows_.clear();
  rows_.reserve(rows.size());
  row_kinds_.clear();
  row_kinds_.reserve(rows.size());
  // Cleared together with kind_of_facts_, whose values are indexes into this vector.
  records_by_facts_.clear();
  kind_of_facts_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows_.push_back({std::move(rows[i]), std::move(chains[i])});
    // Read from rows_.back(), since rows[i] has been moved from. KindOf has to run before the sum
    // below, as it adds the slot for facts not met before.
    const uint32_t row_kind = KindOf(ReadComboRowFacts(rows_.back().entry, rows_.back().chain));
    row_kinds_.push_back(row_kind);
    records_by_facts_[row_kind].second += rows_.back().chain.record;
  }
  current_horse_id_ = current_horse_id;
  filter_ = {};
  std::vector<std::string> texts;
  texts.reserve(rows_.size());
  for (const Row& row : rows_) texts.push_back(row.entry.Text);
  list_.SetRows(std::move(texts));
  // Showing the same places again totals the record line for the unfiltered list.
  ShowRows(list_.ShownPlaces(), ComboRowTest(filter_));
  SelectCentred(initial_row);
  anchor_ = SelectedPlace();
  sort_state_ = 0;
  Reopen();
}

void CombinationBrowser::RadioSortClick(int item) {
  if (item < 0 || item > 3) return;
  Guard([this, item] {
    marked_sort_item_ = item;
    sort_state_ = item;
    SortBy(static_cast<ComboSort>(item));
  });
}

void CombinationBrowser::BoxClick(ComboBox box, bool ticked) {
  // The box number becomes an index into filter_.ticked, so any other value is turned away.
  if (static_cast<int>(box) < 0 || static_cast<int>(box) >= kComboBoxCount) return;
  Guard([this, box, ticked] {
    // The track or other person is taken from the row selected at the moment of the click; moving
    // the selection later does not change the filter. Ticking with no row selected leaves the
    // value empty.
    const CombinationEntry* row = SelectedEntry();
    if (box == ComboBox::kTrack) {
      filter_.track = ticked && row != nullptr ? ComboRowTrack(*row) : std::nullopt;
    } else if (box == ComboBox::kHuman) {
      filter_.other_person = ticked && row != nullptr
                                 ? std::optional(ReadComboRowFields(row->Text).other_person)
                                 : std::nullopt;
    }
    filter_.ticked[static_cast<std::size_t>(box)] = ticked;
    ApplyFilter();
  });
}

void CombinationBrowser::ResetClick() {
  Guard([this] {
    filter_ = {};
    ApplyFilter();
  });
}

void CombinationBrowser::SaveListClick() {
  Guard([this] {
    // The dialog opens in the lists folder; one that cannot be made is left
    // to the dialog, which then opens elsewhere.
    std::error_code ignored;
    if (!lists_folder_.empty()) std::filesystem::create_directories(lists_folder_, ignored);
    const std::optional<std::string> path =
        Questions().AskSavePath(kSaveListCaption, lists_folder_, DefaultListName());
    if (!path) return;
    try {
      // A failed write is reported in a dialog and the browser stays open with its list unchanged.
      ReplaceSmallTextFile(*path, SaveListText());
    } catch (const IoError& error) {
      Questions().ShowError(std::string("The list was not saved: ") + error.what());
    }
  });
}

std::string CombinationBrowser::SaveListText() const {
  // The rows go to the file as filtered and sorted on the screen; those hidden by the filter are
  // left out.
  const PersonCombos shown = Shown();
  return CombinationCsv(kind_, shown.rows, shown.chains);
}

// "trainer_holloway_margaret.csv": the kind and the person, in lower case.
std::string CombinationBrowser::DefaultListName() const {
  std::string text = std::string(KindWord(kind_)) + " " + human_name_;
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return AsciiLower(c); });
  return FileNameFromText(text, "list") + ".csv";
}

void CombinationBrowser::OnKeyDown(Key key) {
  if (key == Key::kF2 && AnglesOpen()) {
    PrintAngles();
    return;
  }
  if (key == Key::kBackspace) {
    // Alternates between 0 for the horse order and 1 for the human order. From the other two sort
    // items it goes by parity: 2 leads to 1, and 3 leads to 0.
    sort_state_ = (sort_state_ + 1) & 1;
    marked_sort_item_ = sort_state_;  // the group marks the order now shown
    SortBy(sort_state_ == 0 ? ComboSort::kHorse : ComboSort::kHuman);
  }
  list_.StandardKeyDown(key);
}

void CombinationBrowser::Choose() {
  // A list emptied by the filter ignores the choice, but a browser that was given no rows at all
  // still closes with OK.
  if (list_.RowCount() == 0 && !rows_.empty()) return;
  Close(ListResult::kOk);
}

void CombinationBrowser::AnglesClick() {
  if (angles_ != nullptr) Guard([this] { angles_->Open(); });
}

void CombinationBrowser::CloseAngles() {
  if (angles_ != nullptr) angles_->Close();
}

const std::vector<std::string>& CombinationBrowser::AngleLines() {
  static const std::vector<std::string> kNone;
  if (!AnglesOpen()) return kNone;
  const std::vector<std::string>* lines = nullptr;
  Guard([this, &lines] { lines = &angles_->Lines(SelectedEntry()); });
  // The pointer stays null when the guarded call does not reach its assignment. The table is then
  // closed, so that the next call does not run into the same failure.
  if (lines != nullptr) return *lines;
  angles_->Close();
  return kNone;
}

void CombinationBrowser::PrintAngles() {
  if (!AnglesOpen() || !print_) return;
  // A copy, because the reference from AngleLines points at lines that BrowserAngles replaces when
  // the choice changes.
  const std::vector<std::string> lines = AngleLines();
  if (!lines.empty()) Guard([this, &lines] { print_(angles_->Caption(), lines); });
}

const CombinationEntry* CombinationBrowser::SelectedEntry() const {
  const int selected = list_.Selected();
  // The selection counts shown rows, not places: with places 2, 5 and 9 shown, selected row 1 is
  // rows_[5].
  const std::vector<ListControl::RowPlace>& shown = ShownPlaces();
  if (selected < 0 || static_cast<std::size_t>(selected) >= shown.size()) return nullptr;
  return &rows_[shown[static_cast<std::size_t>(selected)]].entry;
}

std::string CombinationBrowser::ChosenHorseName() const {
  if (list_.Selected() < 0) return {};
  const std::string text = list_.SelectedText().substr(0, 31);
  // The name is the 20 characters from position 4. The length check matters because substr throws
  // when it starts beyond the end of the text.
  return text.size() > 4 ? text.substr(4, 20) : std::string();
}

void CombinationBrowser::SortBy(ComboSort sort) {
  const std::vector<ListControl::RowPlace>& places = ShownPlaces();
  if (places.empty()) return;
  // The rows shown are sorted among themselves and take back the places of
  // the whole list that they held.
  PersonCombos shown = Shown();
  const int selected = SortCombinationRowsAndChains(shown.rows, shown.chains, sort,
                                                    current_horse_id_, list_.Selected());
  // With places 2, 5 and 9 shown, the sorted rows go back to 2, 5 and 9 in that order, and hidden
  // rows do not move.
  for (std::size_t k = 0; k < places.size(); ++k) {
    list_.SetRow(static_cast<int>(k), shown.rows[k].Text);
    Row& row = rows_[places[k]];
    row = {std::move(shown.rows[k]), std::move(shown.chains[k])};
    // Another row may stand at this place now, so its kind is looked up again. The sums for each
    // kind need no change when rows only trade places.
    row_kinds_[places[k]] = KindOf(ReadComboRowFacts(row.entry, row.chain));
  }
  if (selected >= 0) SelectCentred(selected);
}

// Numbers the distinct facts in the order they are met. With 4 kinds known, new facts are entered
// as 4 and the push_back makes slot 4; for known facts try_emplace ignores the offered number and
// gives the old one.
uint32_t CombinationBrowser::KindOf(const ComboRowFacts& facts) {
  const auto [met, first] =
      kind_of_facts_.try_emplace(FactsKey(facts), static_cast<uint32_t>(records_by_facts_.size()));
  if (first) records_by_facts_.push_back({facts, {}});
  return met->second;
}

void CombinationBrowser::ApplyFilter() {
  // Has to be read before ShowRows replaces the shown places that the selection is counted in.
  const std::ptrdiff_t anchor = SelectedPlace();
  const ComboRowTest test(filter_);
  // Each kind of row is tested once; a row then costs a look-up of its
  // kind's answer.
  kinds_kept_.resize(records_by_facts_.size());
  // When the test reads the text, the facts alone cannot prove that every row is kept.
  bool all_kept = !test.ReadsText();
  for (std::size_t k = 0; k < records_by_facts_.size(); ++k) {
    kinds_kept_[k] = test.KeepsFacts(records_by_facts_[k].first) ? 1 : 0;
    all_kept = all_kept && kinds_kept_[k] != 0;
  }
  const std::size_t count = rows_.size();
  // Takes over the vector that ShowRows last got back from the list, so its storage can serve
  // again.
  std::vector<ListControl::RowPlace> places = std::move(spare_places_);
  if (all_kept) {
    places.resize(count);
    std::iota(places.begin(), places.end(), ListControl::RowPlace{0});
  } else {
    // Every place is written and only those kept are counted, so the loop
    // does not branch on the rows.
    places.resize(count);
    ListControl::RowPlace* place = places.data();
    const uint32_t* kinds = row_kinds_.data();
    const uint8_t* kept_kinds = kinds_kept_.data();
    std::size_t kept = 0;
    if (test.ReadsText()) {
      for (ListControl::RowPlace i = 0; i < count; ++i) {
        place[kept] = i;
        // The text is read only for rows whose kind passed, as && stops at the first failure.
        kept += kept_kinds[kinds[i]] != 0 &&
                        test.Keeps(records_by_facts_[kinds[i]].first, rows_[i].entry)
                    ? 1
                    : 0;
      }
    } else {
      for (ListControl::RowPlace i = 0; i < count; ++i) {
        // A rejected place is overwritten by the next one: if rows 0 and 2 are kept and 1 is not,
        // slot 1 first gets 1 and then 2, leaving 0 and 2. Since kept never exceeds i, `count`
        // slots are enough.
        place[kept] = i;
        kept += kept_kinds[kinds[i]];
      }
    }
    places.resize(kept);
  }
  ShowRows(std::move(places), test);
  const std::vector<ListControl::RowPlace>& shown = ShownPlaces();
  if (shown.empty()) {
    list_.Select(-1);
  } else {
    // The selected place itself when it is shown, else the nearest shown place.
    const auto later = std::lower_bound(
        shown.begin(), shown.end(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(anchor, 0)));
    // The search needs ascending places, which the loops above produce. With anchor 5 and places
    // 2, 4 and 9, `later` is 9, but 4 is nearer and is chosen; at equal distance the later place
    // wins. An anchor beyond the last place gives the last one.
    auto chosen = later;
    if (later == shown.end() ||
        (later != shown.begin() && anchor - static_cast<std::ptrdiff_t>(*(later - 1)) <
                                       static_cast<std::ptrdiff_t>(*later) - anchor))
      chosen = later - 1;
    SelectCentred(static_cast<int>(chosen - shown.begin()));
  }
  // SelectedPlace falls back on this when no row is selected, so after a filter that shows nothing
  // the next one returns near the old place.
  anchor_ = anchor;
}

// The list holds every row's text and shows those at the places shown, so a
// filter copies no row.
void CombinationBrowser::ShowRows(std::vector<ListControl::RowPlace> places,
                                  const ComboRowTest& test) {
  // A test that reads the text can split a kind, so the records are added row by row. Otherwise a
  // kind is kept or dropped whole and its ready sum is used, which costs one step a kind instead
  // of one a row.
  ComboRecord record;
  if (test.ReadsText()) {
    for (const ListControl::RowPlace place : places) record += rows_[place].chain.record;
  } else {
    for (const auto& [facts, sum] : records_by_facts_)
      if (test.KeepsFacts(facts)) record += sum;
  }
  spare_places_ = list_.ShowRowsAt(std::move(places));
  record_line_ = ComboRecordLine(record);
}

CombinationList CombinationBrowser::Rows() const {
  CombinationList rows;
  rows.reserve(ShownPlaces().size());
  for (const ListControl::RowPlace place : ShownPlaces()) rows.push_back(rows_[place].entry);
  return rows;
}

CombinationList CombinationBrowser::AllRows() const {
  CombinationList rows;
  rows.reserve(rows_.size());
  for (const Row& row : rows_) rows.push_back(row.entry);
  return rows;
}

// Copies the shown rows and their chains, index k of both being the same row, so that SortBy can
// reorder them and move them back.
PersonCombos CombinationBrowser::Shown() const {
  PersonCombos shown;
  const std::vector<ListControl::RowPlace>& places = ShownPlaces();
  shown.rows.reserve(places.size());
  shown.chains.reserve(places.size());
  for (const ListControl::RowPlace place : places) {
    shown.rows.push_back(rows_[place].entry);
    shown.chains.push_back(rows_[place].chain);
  }
  return shown;
}

std::ptrdiff_t CombinationBrowser::SelectedPlace() const {
  const int selected = list_.Selected();
  const std::vector<ListControl::RowPlace>& shown = ShownPlaces();
  if (selected < 0 || static_cast<std::size_t>(selected) >= shown.size()) return anchor_;
  return static_cast<std::ptrdiff_t>(shown[static_cast<std::size_t>(selected)]);
}

// Scrolls to the top, selects the row and then scrolls so that the row stands
// in the middle of the view, or as near it as the first and last rows allow.
void CombinationBrowser::SelectCentred(int row) {
  list_.SetTopRow(0);
  list_.Select(row);
  list_.SetTopRow(CentredTopRow(row, list_.RowCount()));
}

}  // namespace quorrel
