#pragma once

#include <optional>
#include <string>

#include "session/list_window.h"

namespace quorrel {

// The resource book list: the PDF documents kept in the resources folder, one
// of which is handed to the platform to open.
class BookList : public ListWindow {
 public:
  static constexpr int kVisibleRows = 16;

  static constexpr const char* kCaption = "Condition Book Resource Files";

  explicit BookList(Dialogs& dialogs) : ListWindow(kVisibleRows, dialogs) {}

  std::string Caption() const override { return kCaption; }
  WindowKind Kind() const override { return WindowKind::kBookList; }

  // Run on every showing: makes sure the folder exists and lists the name of
  // every entry in it whose name ends in ".pdf" in any letter case (the
  // pattern "*.pdf" as the file systems the documents come from match it),
  // hidden ones included. The list keeps its rows sorted alphabetically
  // ignoring letter case, names that differ only in case in byte order. The
  // first row is selected when there is one, and the window opens.
  void Fill(const std::string& resources_folder);

  // The selected document's path in the folder; nothing when no row is
  // selected.
  [[nodiscard]] std::optional<std::string> ChosenPath() const;

  // With no document in the folder, the line shown in the list's place,
  // naming the folder.
  std::string EmptyListText() const override;

 private:
  // Leaving the list cancels; so does Escape, as in every list window.
  void OnFocusLost() override { Close(ListResult::kCancel); }

  std::string folder_;
};

// Whether a file name matches "*.pdf", ignoring letter case.
[[nodiscard]] bool IsPdfName(const std::string& name);
// The list's order: alphabetical ignoring the case of the letters A to Z, and
// byte order between names equal that way.
[[nodiscard]] bool BookNameBefore(const std::string& a, const std::string& b);

}  // namespace quorrel
