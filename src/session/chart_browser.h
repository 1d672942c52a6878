#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/database.h"
#include "reports/race_day_table.h"
#include "reports/race_list.h"
#include "session/list_window.h"

namespace quorrel {

// The chart browser: three lists side by side, the race days of the chart map
// newest first (the window's own list), the tracks that raced on the day last
// chosen, and the races of the track last chosen. A click or Enter on a race
// closes it with OK and the race (ChosenRace); the close box closes it with
// Cancel and hands nothing back.
class ChartBrowser : public ListWindow {
 public:
  static constexpr int kVisibleRows = 30;
  // The track list's designed rows; a day with more tracks shows them all.
  static constexpr int kTrackRows = 30;
  static constexpr int kRaceRows = 30;

  // The list that has the keyboard focus; Tab moves it to the next one.
  enum class Focus { kDays, kTracks, kRaces };

  static constexpr const char* kCaption = "ChartBrowser";

  explicit ChartBrowser(Dialogs& dialogs);

  std::string Caption() const override { return kCaption; }
  WindowKind Kind() const override { return WindowKind::kChartBrowser; }

  // One day row per table entry, in table order (FormatLongDate of its day);
  // the track list goes back to its designed rows "1" .. "30", the race list
  // is emptied and the day list has the focus. The races of a track are read
  // from `db`'s chart files; without a database a track lists no races.
  void Fill(const RaceDayTable& table);
  void ReadRacesFrom(const Database& db) { db_ = &db; }

  // A click on day row `row` gives the day list the focus; the track list
  // becomes 30 rows of hyphens with the names of that day's tracks written
  // over them from the top, in track code order, and the race list empties.
  // Rows that are no day change no list.
  void DateListBoxClick(int row);
  // A left press in the track list gives it the focus; on track row `row`
  // it selects the row and lists that track's races of the day, while a row
  // that names no track selects nothing and lists nothing.
  void TrackListBoxClick(int row);
  // A left press in the race list gives it the focus; on race row `row` it
  // closes the browser with OK and that race, below the races it does nothing.
  void RaceListBoxClick(int row);
  // Shift+Tab: the focus goes to the list before, as Tab moves it to the next.
  void ShiftTabDown();

  // The track and race lists beside the days. A scroll by wheel or scroll bar
  // moves a list's first visible row.
  const ListControl& TrackList() const { return track_list_; }
  const ListControl& RaceList() const { return race_list_; }
  void TrackListScrolled(int top_row) { track_list_.SetTopRow(top_row); }
  void RaceListScrolled(int top_row) { race_list_.SetTopRow(top_row); }
  Focus FocusedList() const { return focus_; }

  // The race chosen when the browser closed with OK: its first horse line.
  std::optional<RaceListRow> ChosenRace() const { return chosen_; }

 private:
  // Up, Down, Page Up, Page Down, Home, End (and Left, Right as Up, Down)
  // move the list that has the focus; a move to another day or track shows
  // what a click on it shows. Tab moves the focus to the next list, from the
  // races back to the days. Enter on a race chooses it, and elsewhere does
  // nothing; Escape closes the browser as its close box does.
  void OnKeyDown(Key key) override;
  void OnKeyPress(char c) override;
  // A left press gives the day list the focus and selects the day under the
  // pointer, showing its tracks.
  void OnMousePress(int row, bool left_button) override;
  // A pause in typing ends the type-ahead of all three lists.
  void OnTypingPaused() override;
  ListControl& FocusedControl();
  void ShowTracksOfDay(int row);
  void ShowRacesOfTrack(int row);
  void ChooseRace(int row);
  void ShowWhatTheSelectionNames(Focus list, int previous);

  RaceDayTable table_;
  const Database* db_ = nullptr;
  ListControl track_list_{kTrackRows};
  ListControl race_list_{kRaceRows};
  int shown_day_ = -1;            // the day row whose tracks are listed
  std::vector<int> track_codes_;  // the track code of each named track row
  std::vector<RaceListRow> races_;
  std::optional<RaceListRow> chosen_;
  Focus focus_ = Focus::kDays;
};

}  // namespace quorrel
