#pragma once

#include <string>
#include <vector>

#include "reports/race_day_table.h"
#include "session/list_window.h"

namespace quorrel {

// The chart browser: three lists side by side, the race days of the chart map
// newest first (the window's own list), the tracks that raced on the day last
// clicked, and a race list that stays empty. It only shows; the close box is
// its one way out and it hands nothing back.
class ChartBrowser : public ListWindow {
 public:
  static constexpr int kVisibleRows = 30;
  // The track list's designed rows; a day with more tracks shows them all.
  static constexpr int kTrackRows = 30;
  static constexpr int kRaceRows = 30;

  ChartBrowser();

  std::string Caption() const override { return "ChartBrowser"; }
  void Accept(ListWindowVisitor& visitor) override { visitor.Visit(*this); }

  // One day row per table entry, in table order (FormatLongDate of its day);
  // the track list goes back to its designed rows "1" .. "30".
  void Fill(const RaceDayTable& table);

  // A click on day row `row`: the track list becomes 30 rows of hyphens with
  // the names of that day's tracks written over them from the top, in track
  // code order. Rows that are no day are ignored.
  void DateListBoxClick(int row);

  // The track list beside the days, and the third list, which shows nothing.
  // Neither has handlers of its own; a scroll by wheel or scroll bar moves
  // its first visible row.
  const ListControl& TrackList() const { return track_list_; }
  const ListControl& RaceList() const { return race_list_; }
  void TrackListScrolled(int top_row) { track_list_.SetTopRow(top_row); }
  void RaceListScrolled(int top_row) { race_list_.SetTopRow(top_row); }

 private:
  // Keys move the day list as it does by itself; a move to another day shows
  // that day's tracks as a click does. Enter and Escape do nothing.
  void OnKeyDown(Key key) override;
  void OnKeyPress(char c) override;
  // A left press selects the day under the pointer and shows its tracks.
  void OnMousePress(int row, bool left_button) override;
  void ShowTracksOfDay(int row);
  void ShowTracksOfNewSelection(int previous);

  RaceDayTable table_;
  ListControl track_list_{kTrackRows};
  ListControl race_list_{kRaceRows};
};

}  // namespace quorrel
