#pragma once

#include <functional>

#include "gui/list_dialog.h"

namespace quorrel {
class HorseHistory;
}  // namespace quorrel

namespace quorrel::gui {

// THorseHistoryForm: the history list and its SAVE, LOAD and CLEAR buttons,
// which are not in the tab order; a press on one takes the focus from the
// list, which the history takes as leaving it.
class HistoryDialog : public ListDialog {
 public:
  explicit HistoryDialog(QWidget* main_window);
  ListResult Show(HorseHistory& history);

 private:
  // A button of the design; a click forwards `click` to the history.
  void AddButton(const ButtonDesign& design, std::function<void(HorseHistory&)> click);

  HorseHistory* history_ = nullptr;
};

}  // namespace quorrel::gui
