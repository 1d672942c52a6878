#pragma once

#include <string>

#include "session/list_control.h"

namespace quorrel {

enum class ListResult { kOpen, kOk, kCancel, kLeft };

// A modal list window without its widgets: its list, its caption, and its
// handlers. The desk shows it and forwards the events until Result() is no
// longer kOpen. A key-down runs the window's handler and then the list's own
// handling of the key; a typed character likewise.
class ListWindow {
 public:
  virtual ~ListWindow() = default;

  virtual std::string Caption() const = 0;
  const ListControl& List() const { return list_; }

  virtual void KeyDown(int key) { list_.StandardKeyDown(key); }
  virtual void KeyPress(char c) { list_.StandardKeyPress(c); }
  // A mouse button pressed on a row (-1 below the rows); a left press selects
  // the row first, as the list control does.
  virtual void MousePress(int row, bool left_button) {
    if (left_button && row >= 0) list_.Select(row);
  }
  // The list lost the keyboard focus.
  virtual void FocusLost() {}
  // The title bar's close box.
  virtual void CloseBox() { Close(ListResult::kCancel); }

  ListResult Result() const { return result_; }
  // Reopens the window for another showing.
  void Reopen() {
    result_ = ListResult::kOpen;
    list_.ResetTypeAhead();
  }

 protected:
  explicit ListWindow(int visible_rows) : list_(visible_rows) {}
  void Close(ListResult result) { result_ = result; }

  ListControl list_;

 private:
  ListResult result_ = ListResult::kOpen;
};

}  // namespace quorrel
