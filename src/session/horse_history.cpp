/*
 * Holds the history as a fixed set of rows in the list control and moves it to and from text
 * files. Recording and choosing a name both end in MoveToTop, which rebuilds the rows and selects
 * row 0. LoadHorseHistory sets the flag that SaveHorseHistory obeys, and only another load changes
 * it; clearing the rows or loading a named list does not. The buttons run their work through
 * ButtonClick, which needs the folder from KeepListsIn.
 */
#include "session/horse_history.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/text_helpers.h"
#include "platform/io_error.h"
#include "platform/temporary_file.h"
#include "platform/text_file.h"
#include "session/dialogs.h"
#include "session/keys.h"
#include "session/named_lists.h"
#include "session/resources_folder.h"

namespace quorrel {
namespace {

std::string HistoryFile(const std::string& resources_folder) {
  return resources_folder + "/History.Lst";
}

}  // namespace

HorseHistory::HorseHistory(Dialogs& dialogs) : ListWindow(kRows, dialogs) {
  list_.SetRows(std::vector<std::string>(kRows, kPlaceholder));
}

void HorseHistory::MoveToTop(int row, const std::string& text) {
  std::vector<std::string> rows = list_.Rows();
  // Runs from `row` upwards so that each name is copied before it is overwritten. With row 3, rows
  // 2, 1 and 0 go to 3, 2 and 1; the old row 3 is lost, so `text` has to carry it.
  for (int k = row; k > 0; --k)
    rows[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k) - 1];
  rows[0] = text.substr(0, kRowLength);
  list_.SetRows(std::move(rows));
  list_.Select(0);
}

// Names are recorded and compared without trailing blanks: a name picked
// from the horse pick list comes padded to 24 characters, the same name
// typed does not, and a History.Lst may hold either.
void HorseHistory::RecordViewedHorse(const std::string& name) {
  const std::string viewed = TrimTrailingBlanks(name);
  if (TrimTrailingBlanks(Row(0)) == viewed) return;
  // Without a match k stays 29, and the shift in MoveToTop then pushes the last name out.
  int k = kRows - 1;
  for (int r = 1; r < kRows; ++r) {
    if (TrimTrailingBlanks(Row(r)) == viewed) {
      k = r;
      break;
    }
  }
  MoveToTop(k, viewed);
}

void HorseHistory::LoadHorseHistory(const std::string& resources_folder) {
  keep_unread_file_ = true;  // until the file has been read or found missing
  const std::optional<std::vector<std::string>> lines =
      ReadTextFileLines(HistoryFile(resources_folder), kRows, kRowLength, kFileBytesRead);
  // Reached only when the read did not throw. A missing file clears the flag too, so that a later
  // save can create the list.
  keep_unread_file_ = false;
  if (!lines) return;
  std::vector<std::string> rows = list_.Rows();
  std::copy(lines->begin(), lines->end(), rows.begin());
  list_.SetRows(std::move(rows));
}

void HorseHistory::RemoveStraySaves(const std::string& resources_folder) {
  RemoveStrayTemporaryFiles(HistoryFile(resources_folder));
  RemoveStrayTemporaryFilesIn(ListsFolder(resources_folder), [](std::string_view file) {
    constexpr std::string_view kExtension = ".Lst";
    // The order matters: once ends_with holds, the name has at least four characters and the
    // subtraction cannot wrap.
    return file.ends_with(kExtension) &&
           IsValidListName(std::string(file.substr(0, file.size() - kExtension.size())));
  });
}

std::string HorseHistory::FileText() const {
  std::string text;
  // Placeholder rows are written like names, so each name keeps its row number when the file is
  // read back.
  for (const std::string& row : list_.Rows()) text.append(row).append("\r\n");
  return text;
}

void HorseHistory::SaveHorseHistory(const std::string& resources_folder) const {
  if (keep_unread_file_) return;
  MakeFolder(resources_folder);  // made anew when it went away, or why it cannot be
  ReplaceSmallTextFile(HistoryFile(resources_folder), FileText());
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
  // Steps back first so that the list's own move for Down ends where it began: at row 4 with row 5
  // empty, 4 becomes 3 and the key returns it to 4. The bounds on s keep s - 1 and s + 1 within
  // the rows.
  if (key == Key::kDown && s > 0 && s < kRows - 1 && IsEmptyRow(Row(s + 1))) list_.Select(s - 1);
  list_.StandardKeyDown(key);
}

void HorseHistory::ButtonClick(const std::function<void()>& work) {
  Guard([this, &work] {
    // Thrown inside the guarded work, and before any question is asked; it stops CLEAR too, which
    // uses no file.
    if (resources_folder_.empty()) throw std::logic_error("no folder was given for the lists");
    work();
  });
  Close(ListResult::kLeft);
}

void HorseHistory::SaveButtonClick() {
  ButtonClick([this] { SaveNamedList(); });
}
void HorseHistory::LoadButtonClick() {
  ButtonClick([this] { LoadNamedList(); });
}
void HorseHistory::ClearButtonClick() {
  ButtonClick([this] {
    if (!Questions().AskYesNo(Caption(), "Clear all 30 rows of the history?")) return;
    list_.SetRows(std::vector<std::string>(kRows, kPlaceholder));
    list_.Select(0);
  });
}

void HorseHistory::SaveNamedList() {
  const std::optional<std::string> name = Questions().AskText("SAVE name: ", "list name: ");
  if (!name) return;
  if (!IsValidListName(*name)) {
    Questions().ShowMessage(kListNameRule);
    return;
  }
  const std::string path = NamedListPath(resources_folder_, *name);
  // The error_code form of exists does not throw; a check that fails counts as no file.
  std::error_code error;
  if (std::filesystem::exists(path, error) &&
      !Questions().AskYesNo(Caption(), "Replace the list \"" + *name + "\"?"))
    return;
  // Made only after the questions, so a cancelled or refused save creates no folder.
  MakeFolder(ListsFolder(resources_folder_));
  ReplaceSmallTextFile(path, FileText());
}

void HorseHistory::LoadNamedList() {
  const std::optional<std::string> name =
      Questions().AskChoice("LOAD name", "list name: ", SavedListNames(resources_folder_));
  if (!name) return;
  if (!IsValidListName(*name)) {
    Questions().ShowMessage(kListNameRule);
    return;
  }
  // An IoError becomes a message here, before any row is touched; other exceptions pass on to the
  // Guard in ButtonClick.
  std::optional<std::vector<std::string>> lines;
  try {
    lines = ReadTextFileLines(NamedListPath(resources_folder_, *name), kRows, kRowLength,
                              kFileBytesRead);
  } catch (const IoError& error) {
    Questions().ShowMessage("The list \"" + *name + "\" cannot be read: " + error.what());
    return;
  }
  if (!lines) {
    Questions().ShowMessage("There is no list \"" + *name + "\".");
    return;
  }
  // Starts from placeholders, not from the current rows as LoadHorseHistory does: a file of 12
  // lines leaves 18 empty rows and no names of the previous list.
  std::vector<std::string> rows(kRows, kPlaceholder);
  std::copy(lines->begin(), lines->end(), rows.begin());
  list_.SetRows(std::move(rows));
  list_.Select(0);
}

}  // namespace quorrel
