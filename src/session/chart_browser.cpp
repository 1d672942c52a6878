#include "session/chart_browser.h"

#include <utility>

#include "data/day_number.h"

namespace quorrel {
namespace {

const std::string kNoTrack(16, '-');

std::vector<std::string> DesignedTrackRows() {
  std::vector<std::string> rows;
  for (int r = 1; r <= ChartBrowser::kTrackRows; ++r) rows.push_back(std::to_string(r));
  return rows;
}

}  // namespace

ChartBrowser::ChartBrowser() : ListWindow(kVisibleRows) {
  track_list_.SetRows(DesignedTrackRows());
}

void ChartBrowser::Fill(const RaceDayTable& table) {
  table_ = table;
  std::vector<std::string> days;
  days.reserve(table_.size());
  for (const RaceDay& entry : table_) days.push_back(FormatLongDate(entry.day));
  list_.SetRows(std::move(days));
  track_list_.SetRows(DesignedTrackRows());
}

void ChartBrowser::DateListBoxClick(int row) {
  Guard([this, row] { ShowTracksOfDay(row); });
}

void ChartBrowser::ShowTracksOfDay(int row) {
  if (row < 0 || row >= static_cast<int>(table_.size())) return;
  std::vector<std::string> tracks(kTrackRows, kNoTrack);
  std::size_t next = 0;
  for (std::string& name : TrackNamesOfDay(table_[static_cast<std::size_t>(row)])) {
    if (next < tracks.size())
      tracks[next] = std::move(name);
    else
      tracks.push_back(std::move(name));
    ++next;
  }
  track_list_.SetRows(std::move(tracks));
}

void ChartBrowser::OnKeyDown(Key key) {
  const int previous = list_.Selected();
  list_.StandardKeyDown(key);
  ShowTracksOfNewSelection(previous);
}

void ChartBrowser::OnKeyPress(char c) {
  const int previous = list_.Selected();
  list_.StandardKeyPress(c);
  ShowTracksOfNewSelection(previous);
}

void ChartBrowser::OnMousePress(int row, bool left_button) {
  SelectPressedRow(row, left_button);
  if (left_button && row >= 0) ShowTracksOfDay(list_.Selected());
}

// The list reports a selection moved by the keyboard as a click.
void ChartBrowser::ShowTracksOfNewSelection(int previous) {
  if (list_.Selected() != previous) ShowTracksOfDay(list_.Selected());
}

}  // namespace quorrel
