#pragma once

#include <string>
#include <vector>

#include "reports/race_day_table.h"
#include "session/list_window.h"

namespace quorrel {

// The chart browser: the race days of the chart map, newest first, and the
// tracks that raced on the day last clicked. It only shows; the close box is
// its one way out and it hands nothing back.
class ChartBrowser : public ListWindow {
 public:
  static constexpr int kVisibleRows = 30;
  // The track list's designed rows; a day with more tracks shows them all.
  static constexpr int kTrackRows = 30;

  ChartBrowser();

  std::string Caption() const override { return "ChartBrowser"; }

  // One day row per table entry, in table order (FormatLongDate of its day);
  // the track list goes back to its designed rows "1" .. "30".
  void Fill(const RaceDayTable& table);

  // A click on day row `row`: the track list becomes 30 rows of hyphens with
  // the names of that day's tracks written over them from the top, in track
  // code order. Rows that are no day are ignored.
  void DateListBoxClick(int row);

  // Keys move the day list as it does by itself; a move to another day shows
  // that day's tracks as a click does. Enter and Escape do nothing.
  void KeyDown(Key key) override;
  void KeyPress(char c) override;
  // A left press selects the day under the pointer and shows its tracks.
  void MousePress(int row, bool left_button) override;

  const std::vector<std::string>& TrackRows() const { return track_rows_; }
  // The third list of the window shows nothing.
  const std::vector<std::string>& RaceRows() const { return race_rows_; }

 private:
  void ShowTracksOfNewSelection(int previous);

  RaceDayTable table_;
  std::vector<std::string> track_rows_;
  std::vector<std::string> race_rows_;
};

}  // namespace quorrel
