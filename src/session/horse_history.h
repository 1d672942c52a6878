#pragma once

#include <string>

#include "session/list_window.h"

namespace quorrel {

// The last 30 horse names looked up, most recent first, kept in History.Lst
// from one run to the next. The window's list holds the history itself; a
// row beginning with "@" is empty, and so is a row without text (an empty
// line of the file), which names no horse either.
class HorseHistory : public ListWindow {
 public:
  static constexpr int kRows = 30;
  static constexpr std::size_t kRowLength = 31;
  static inline const std::string kPlaceholder = "@@@@@@@@@@@@@@@@@@@@";
  // History.Lst and the named lists are read no further than this: 30 rows
  // take about a kilobyte, and even with long lines, whose tails are skipped,
  // 30 lines fit; a damaged file of any size (a sparse one of gigabytes, one
  // line without a line end) then costs no time at the start.
  static constexpr std::size_t kFileBytesRead = 256 * 1024;

  static constexpr const char* kCaption = "Horse History";

  explicit HorseHistory(Dialogs& dialogs);
  std::string Caption() const override { return kCaption; }
  WindowKind Kind() const override { return WindowKind::kHorseHistory; }

  const std::string& Row(int k) const { return list_.Row(k); }
  static bool IsEmptyRow(const std::string& row) { return row.empty() || row[0] == '@'; }

  // Moves `name` to row 0 (inserting it when it is in no row, which drops the
  // old row 29) and selects row 0. A name already in row 0 changes nothing,
  // the selection included. Trailing blanks count for nothing, in `name` and
  // in the rows.
  void RecordViewedHorse(const std::string& name);

  // Reads History.Lst of the folder when it exists: at most 30 lines, the
  // first 31 characters of each, CR LF or LF line ends, within the file's
  // first kFileBytesRead bytes (the rest is ignored); rows past the last
  // line keep their text. A folder that is missing, or a path through a plain
  // file, holds no list: the rows stay. Raises IoError, with every row as it
  // was, when the file exists but cannot be read; such a file is then kept
  // as it is, never replaced by a save, so it costs the user no list.
  void LoadHorseHistory(const std::string& resources_folder);
  // Removes the temporary files that saves of History.Lst and of the named
  // lists left in the folder when they were killed (nothing else).
  static void RemoveStraySaves(const std::string& resources_folder);
  // Writes the 30 rows with CR LF line ends through a temporary file that
  // replaces the old list only once it is complete, so a failed write never
  // costs the old list; the folder is made first when it is missing. Raises
  // IoError when it cannot be written, naming the folder when that is what
  // could not be made, and when the old list is a file the user may not
  // write. Writes nothing after a load that failed on the file (see
  // LoadHorseHistory).
  void SaveHorseHistory(const std::string& resources_folder) const;

  // The window: opens on row 0.
  void Open();

  // The buttons. Each takes the focus from the list, so after its work the
  // window is closed with Left (the name entry then reports row 0), whatever
  // the answers were. Named lists live in the Lists folder of the resources
  // folder given here (see named_lists.h).
  void KeepListsIn(const std::string& resources_folder) { resources_folder_ = resources_folder; }
  // SAVE asks for a name ("SAVE name: ", "list name: ") and writes the 30
  // rows to Lists/NAME.Lst as History.Lst is written; a name outside the
  // rule is refused with a message, and an existing list is replaced only
  // after the question was answered yes.
  void SaveButtonClick();
  // LOAD offers the saved lists by name ("LOAD name", "list name: ", any name
  // may be typed) and replaces the rows with the chosen list's, read as
  // History.Lst is read, rows past its last line holding the placeholder;
  // row 0 is selected. A refused name, an unknown list or one that cannot be
  // read is a message, and the rows stay.
  void LoadButtonClick();
  // CLEAR asks, then puts the placeholder into every row and selects row 0.
  void ClearButtonClick();

 private:
  // Down does not move onto an empty row, except from row 0.
  void OnKeyDown(Key key) override;
  void OnFocusLost() override { Close(ListResult::kLeft); }
  // Enter or a mouse press moves the selected row to row 0 and closes with
  // OK; an empty row chooses nothing and the window stays open.
  void Choose() override;
  void MoveToTop(int row, const std::string& text);
  std::string FileText() const;
  void SaveNamedList();
  void LoadNamedList();
  // Runs a button's work, then closes with Left.
  void ButtonClick(const std::function<void()>& work);

  std::string resources_folder_;
  bool keep_unread_file_ = false;  // the last load failed on an existing file
};

}  // namespace quorrel
