#include "session/horse_history.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/text_file.h"
#include "session/desk.h"
#include "session/keys.h"

namespace quorrel {
namespace {

std::string HistoryFile(const std::string& resources_folder) {
  return resources_folder + "/History.Lst";
}

}  // namespace

HorseHistory::HorseHistory() : ListWindow(kRows) {
  list_.SetRows(std::vector<std::string>(kRows, kPlaceholder));
}

void HorseHistory::MoveToTop(int row, const std::string& text) {
  std::vector<std::string> rows = list_.Rows();
  for (int k = row; k > 0; --k)
    rows[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k) - 1];
  rows[0] = text.substr(0, kRowLength);
  list_.SetRows(std::move(rows));
  list_.Select(0);
}

void HorseHistory::RecordViewedHorse(const std::string& name) {
  if (Row(0) == name) return;
  int k = kRows - 1;
  for (int r = 1; r < kRows; ++r) {
    if (Row(r) == name) {
      k = r;
      break;
    }
  }
  MoveToTop(k, name);
}

void HorseHistory::LoadHorseHistory(const std::string& resources_folder) {
  keep_unread_file_ = true;  // until the file has been read or found missing
  const std::optional<std::vector<std::string>> lines =
      ReadTextFileLines(HistoryFile(resources_folder), kRows, kRowLength);
  keep_unread_file_ = false;
  if (!lines) return;
  std::vector<std::string> rows = list_.Rows();
  std::copy(lines->begin(), lines->end(), rows.begin());
  list_.SetRows(std::move(rows));
}

void HorseHistory::SaveHorseHistory(const std::string& resources_folder) const {
  if (keep_unread_file_) return;
  std::string text;
  for (const std::string& row : list_.Rows()) text.append(row).append("\r\n");
  ReplaceSmallTextFile(HistoryFile(resources_folder), text);
}

void HorseHistory::Open() {
  list_.Select(0);
  Reopen();
}

void HorseHistory::Choose() {
  const std::string text = list_.SelectedText().substr(0, kRowLength);
  if (list_.Selected() < 0 || IsEmptyRow(text)) return;  // an empty row chooses nothing
  MoveToTop(list_.Selected(), text);
  Close(ListResult::kOk);
}

void HorseHistory::OnKeyDown(Key key) {
  // Down never moves onto an empty row, except from row 0.
  const int s = list_.Selected();
  if (key == Key::kDown && s > 0 && s < kRows - 1 && IsEmptyRow(Row(s + 1))) list_.Select(s - 1);
  list_.StandardKeyDown(key);
}

void HorseHistory::SaveButtonClick(Desk& desk) {
  Guard([&desk] { (void)desk.AskText("SAVE name: ", "list name: "); });
}
void HorseHistory::LoadButtonClick(Desk& desk) {
  Guard([&desk] { (void)desk.AskText("LOAD name", "list name: "); });
}

}  // namespace quorrel
