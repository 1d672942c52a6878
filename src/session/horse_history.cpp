#include "session/horse_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/io_error.h"
#include "session/desk.h"
#include "session/keys.h"
#include "platform/atomic_file.h"

namespace quorrel {
namespace {

std::string HistoryFile(const std::string& resources_folder) { return resources_folder + "/History.Lst"; }

}  // namespace

HorseHistory::HorseHistory() : ListWindow(kRows) {
  list_.SetRows(std::vector<std::string>(kRows, kPlaceholder));
}

void HorseHistory::MoveToTop(int row, const std::string& text) {
  std::vector<std::string> rows = list_.Rows();
  for (int k = row; k > 0; --k) rows[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k) - 1];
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
  const std::string path = HistoryFile(resources_folder);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return;
    throw IoError::FromErrno(errno, path);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw IoError(EINVAL, "not a regular file", path);
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    throw IoError::FromErrno(error, path);
  }
  std::vector<std::string> rows = list_.Rows();
  std::string line;
  int k = 0;
  for (int c; k < kRows && (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      rows[static_cast<std::size_t>(k++)] = line.substr(0, kRowLength);
      line.clear();
    } else if (line.size() <= kRowLength) {  // the rest of a long line is skipped
      line.push_back(static_cast<char>(c));
    }
  }
  if (k < kRows && !line.empty()) rows[static_cast<std::size_t>(k)] = line.substr(0, kRowLength);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  list_.SetRows(std::move(rows));
  if (failed) throw IoError(EIO, "read error", path);
}

void HorseHistory::SaveHorseHistory(const std::string& resources_folder) const {
  std::string text;
  for (const std::string& row : list_.Rows()) text.append(row).append("\r\n");
  WriteWholeFile(HistoryFile(resources_folder), std::vector<uint8_t>(text.begin(), text.end()));
}

void HorseHistory::Open() {
  list_.Select(0);
  Reopen();
}

void HorseHistory::ChooseSelected() {
  const std::string text = list_.SelectedText().substr(0, kRowLength);
  if (list_.Selected() < 0 || IsEmptyRow(text)) return;  // an empty row chooses nothing
  MoveToTop(list_.Selected(), text);
  Close(ListResult::kOk);
}

void HorseHistory::KeyDown(int key) {
  // Down never moves onto an empty row, except from row 0.
  const int s = list_.Selected();
  if (key == keys::kDown && s > 0 && s < kRows - 1 && IsEmptyRow(Row(s + 1))) list_.Select(s - 1);
  list_.StandardKeyDown(key);
}

void HorseHistory::KeyPress(char c) {
  if (c == keys::kEnter) {
    ChooseSelected();
  } else if (c == keys::kEscape) {
    Close(ListResult::kCancel);
  } else {
    list_.StandardKeyPress(c);
  }
}

void HorseHistory::MousePress(int row, bool left_button) {
  ListWindow::MousePress(row, left_button);
  ChooseSelected();
}

void HorseHistory::SaveButtonClick(Desk& desk) { desk.AskText("SAVE name: ", "list name: "); }
void HorseHistory::LoadButtonClick(Desk& desk) { desk.AskText("LOAD name", "list name: "); }

}  // namespace quorrel
