#pragma once

#include <functional>
#include <string>

#include "session/keys.h"
#include "session/list_control.h"

namespace quorrel {

enum class ListResult { kOpen, kOk, kCancel, kLeft };

// The kinds of list window, one each: a desk shows each kind in its own
// dialog by switching over them, so a new kind that a desk does not show
// fails to compile (-Werror=switch).
enum class WindowKind {
  kHorsePickList,
  kTrainerPickList,
  kJockeyPickList,
  kCombinationBrowser,
  kHorseHistory,
  kChartBrowser,
  kBookList,
  kWebLinks,
};

class Dialogs;

// A modal list window without its widgets: its list, its caption, and its
// handlers. The desk shows it and forwards the events until Result() is no
// longer kOpen. A key-down runs the window's handler and then the list's own
// handling of the key; a typed character that does not choose or cancel
// likewise reaches the list's own type-ahead. An exception raised by a
// handler goes to the error display of the dialogs the window was made with
// and the window stays as the handler left it, so nothing is thrown into the
// GUI's events.
class ListWindow {
 public:
  virtual ~ListWindow() = default;

  virtual std::string Caption() const = 0;
  virtual WindowKind Kind() const = 0;
  const ListControl& List() const { return list_; }

  // The events.
  void KeyDown(Key key) {
    Guard([&] { OnKeyDown(key); });
  }
  void KeyPress(char c) {
    Guard([&] { OnKeyPress(c); });
  }
  // A mouse button pressed on a row (-1 below the rows).
  void MousePress(int row, bool left_button) {
    Guard([&] { OnMousePress(row, left_button); });
  }
  // The list lost the keyboard focus.
  void FocusLost() {
    Guard([&] { OnFocusLost(); });
  }
  // The title bar's close box.
  void CloseBox() {
    Guard([&] { OnCloseBox(); });
  }
  // The list was scrolled by the mouse wheel or the scroll bar to show
  // `top_row` first, as far as the rows allow; the selection stays.
  void Scrolled(int top_row) {
    Guard([&] { OnScrolled(top_row); });
  }
  // A pause in typing ends the list's type-ahead text (the GUI's timer).
  void TypingPaused() { OnTypingPaused(); }

  ListResult Result() const { return result_; }
  // What the window shows in its list's place while the list has no rows;
  // empty for nothing.
  virtual std::string EmptyListText() const { return {}; }
  // Reopens the window for another showing.
  void Reopen() {
    result_ = ListResult::kOpen;
    list_.ResetTypeAhead();
  }

 protected:
  // `dialogs` shows the handlers' errors and asks the window's questions.
  ListWindow(int visible_rows, Dialogs& dialogs) : list_(visible_rows), dialogs_(dialogs) {}
  Dialogs& Questions() const { return dialogs_; }
  void Close(ListResult result) { result_ = result; }

  // The handlers, which the windows replace where they differ.
  virtual void OnKeyDown(Key key) { list_.StandardKeyDown(key); }
  // Enter chooses; Escape cancels where EscapeCancels() says so; every other
  // character goes to CharacterTyped.
  virtual void OnKeyPress(char c) {
    if (c == chars::kEnter) {
      Choose();
    } else if (c == chars::kEscape && EscapeCancels()) {
      Close(ListResult::kCancel);
    } else {
      CharacterTyped(c);
    }
  }
  // A press chooses; a left press first selects the row, as the list
  // control does.
  virtual void OnMousePress(int row, bool left_button) {
    SelectPressedRow(row, left_button);
    Choose();
  }
  virtual void OnFocusLost() {}
  virtual void OnTypingPaused() { list_.ResetTypeAhead(); }
  virtual void OnCloseBox() { Close(ListResult::kCancel); }
  // The pick lists show all of their 15 rows, so there a scroll moves nothing.
  virtual void OnScrolled(int top_row) { list_.SetTopRow(top_row); }

  // What Enter and a mouse press do: close with OK.
  virtual void Choose() { Close(ListResult::kOk); }
  virtual bool EscapeCancels() const { return true; }
  // A typed character other than Enter and a cancelling Escape.
  virtual void CharacterTyped(char c) { list_.StandardKeyPress(c); }
  void SelectPressedRow(int row, bool left_button) {
    if (left_button && row >= 0) list_.Select(row);
  }
  // Runs a handler, its errors shown on the error display; the windows'
  // own events (a sort group, a day click, the buttons) go through it too.
  void Guard(const std::function<void()>& handler);

  ListControl list_;

 private:
  ListResult result_ = ListResult::kOpen;
  Dialogs& dialogs_;
};

}  // namespace quorrel
