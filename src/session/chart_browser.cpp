/*
 * Runs three dependent lists, where a day fills the tracks and a track fills the races. Clicks,
 * keys and typed letters end in the same ShowTracksOfDay, ShowRacesOfTrack and ChooseRace, so the
 * mouse and the keyboard give the same lists. List rows are indexes into table_, track_codes_ and
 * races_, which have to be replaced together with the texts. Choosing a race stores it and closes
 * the window with OK.
 */
#include "session/chart_browser.h"

#include <utility>

#include "data/day_number.h"

namespace quorrel {
namespace {

// The parentheses matter: they make 16 hyphens, while braces would make a string of two
// characters.
const std::string kNoTrack(16, '-');

std::vector<std::string> DesignedTrackRows() {
  std::vector<std::string> rows;
  for (int r = 1; r <= ChartBrowser::kTrackRows; ++r) rows.push_back(std::to_string(r));
  return rows;
}

}  // namespace

ChartBrowser::ChartBrowser(Dialogs& dialogs) : ListWindow(kVisibleRows, dialogs) {
  track_list_.SetRows(DesignedTrackRows());
}

void ChartBrowser::Fill(const RaceDayTable& table) {
  table_ = table;
  std::vector<std::string> days;
  days.reserve(table_.size());
  for (const RaceDay& entry : table_) days.push_back(FormatLongDate(entry.day));
  list_.SetRows(std::move(days));
  track_list_.SetRows(DesignedTrackRows());
  track_codes_.clear();
  // No day is shown yet; ShowRacesOfTrack checks for this before it uses the value as an index
  // into table_.
  shown_day_ = -1;
  races_.clear();
  race_list_.SetRows({});
  focus_ = Focus::kDays;
}

void ChartBrowser::DateListBoxClick(int row) {
  Guard([this, row] {
    focus_ = Focus::kDays;
    ShowTracksOfDay(row);
  });
}

void ChartBrowser::TrackListBoxClick(int row) {
  Guard([this, row] {
    focus_ = Focus::kTracks;
    // track_codes_ has one entry for each named track, so the filler rows below them fall outside
    // it and stop here, after the focus has moved.
    if (row < 0 || row >= static_cast<int>(track_codes_.size())) return;
    track_list_.Select(row);
    ShowRacesOfTrack(row);
  });
}

void ChartBrowser::RaceListBoxClick(int row) {
  Guard([this, row] {
    focus_ = Focus::kRaces;
    if (row < 0 || row >= static_cast<int>(races_.size())) return;
    race_list_.Select(row);
    ChooseRace(row);
  });
}

void ChartBrowser::ShowTracksOfDay(int row) {
  if (row < 0 || row >= static_cast<int>(table_.size())) return;
  const RaceDay& entry = table_[static_cast<std::size_t>(row)];
  track_codes_ = TrackCodesOfDay(entry);
  // The names over the designed rows of hyphens, from the top.
  std::vector<std::string> tracks = TrackNamesOfDay(entry);
  // The list is only ever lengthened: 3 tracks leave hyphens in rows 3 to 29, while 35 tracks keep
  // all their rows.
  if (tracks.size() < static_cast<std::size_t>(kTrackRows)) tracks.resize(kTrackRows, kNoTrack);
  track_list_.SetRows({});  // no track of the day before stays selected
  track_list_.SetRows(std::move(tracks));
  shown_day_ = row;
  races_.clear();
  race_list_.SetRows({});
}

void ChartBrowser::ShowRacesOfTrack(int row) {
  if (row < 0 || row >= static_cast<int>(track_codes_.size()) || shown_day_ < 0) return;
  // The old races go before the database check, so that without a database the list does not keep
  // the races of another track.
  races_.clear();
  race_list_.SetRows({});
  if (db_ == nullptr) return;
  races_ = RaceListOfCard(*db_, table_[static_cast<std::size_t>(shown_day_)].day,
                          track_codes_[static_cast<std::size_t>(row)]);
  std::vector<std::string> rows;
  for (const RaceListRow& race : races_) rows.push_back(race.text);
  race_list_.SetRows(std::move(rows));
  race_list_.SetTopRow(0);
}

void ChartBrowser::ChooseRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.size())) return;
  // Stored before Close, so that ChosenRace already has the race when the window reports OK.
  chosen_ = races_[static_cast<std::size_t>(row)];
  Close(ListResult::kOk);
}

ListControl& ChartBrowser::FocusedControl() {
  switch (focus_) {
    case Focus::kTracks:
      return track_list_;
    case Focus::kRaces:
      return race_list_;
    case Focus::kDays:
      break;
  }
  return list_;
}

void ChartBrowser::ShiftTabDown() {
  Guard([this] {
    focus_ = focus_ == Focus::kDays     ? Focus::kRaces
             : focus_ == Focus::kTracks ? Focus::kDays
                                        : Focus::kTracks;
  });
}

void ChartBrowser::OnKeyDown(Key key) {
  if (key == Key::kTab) {
    focus_ = focus_ == Focus::kDays     ? Focus::kTracks
             : focus_ == Focus::kTracks ? Focus::kRaces
                                        : Focus::kDays;
    return;
  }
  ListControl& list = FocusedControl();
  // The selection before the key tells a real move from a key that changed nothing, such as Up on
  // the first day, which must not empty the race list.
  const int previous = list.Selected();
  list.StandardKeyDown(key);
  ShowWhatTheSelectionNames(focus_, previous);
}

void ChartBrowser::OnKeyPress(char c) {
  if (c == chars::kTab) return;  // its key-down moved the focus
  if (c == chars::kEnter) {
    if (focus_ == Focus::kRaces) ChooseRace(race_list_.Selected());
    return;
  }
  if (c == chars::kEscape) {  // without a window manager there may be no close box
    Close(ListResult::kCancel);
    return;
  }
  ListControl& list = FocusedControl();
  const int previous = list.Selected();
  list.StandardKeyPress(c);
  ShowWhatTheSelectionNames(focus_, previous);
}

void ChartBrowser::OnMousePress(int row, bool left_button) {
  // A press on a day lists its tracks again even when that day was already selected, unlike a key
  // that leaves the selection alone. A press below the rows moves only the focus.
  if (!left_button) return;
  focus_ = Focus::kDays;
  if (row < 0) return;
  SelectPressedRow(row, left_button);
  ShowTracksOfDay(list_.Selected());
}

void ChartBrowser::OnTypingPaused() {
  list_.ResetTypeAhead();
  track_list_.ResetTypeAhead();
  race_list_.ResetTypeAhead();
}

// A selection moved by the keyboard in the day or track list shows what a
// click on the row shows; a track row that names no track shows no races.
void ChartBrowser::ShowWhatTheSelectionNames(Focus list, int previous) {
  if (list == Focus::kDays && list_.Selected() != previous) ShowTracksOfDay(list_.Selected());
  if (list == Focus::kTracks && track_list_.Selected() != previous) {
    // ShowRacesOfTrack returns without clearing when the row names no track, so the races of the
    // track before are removed here first.
    races_.clear();
    race_list_.SetRows({});
    ShowRacesOfTrack(track_list_.Selected());
  }
}

}  // namespace quorrel
