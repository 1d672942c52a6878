#pragma once

#include "gui/list_dialog.h"

namespace quorrel {
class Desk;
class HorseHistory;
}  // namespace quorrel

namespace quorrel::gui {

// THorseHistoryForm: the history list and its SAVE, LOAD and CLEAR buttons,
// which are not in the tab order; a press on one takes the focus from the
// list, which the history takes as leaving it.
class HistoryDialog : public ListDialog {
 public:
  HistoryDialog(QWidget* main_window, Desk& desk);
  ListResult Show(HorseHistory& history);

 private:
  Desk& desk_;
  HorseHistory* history_ = nullptr;
};

}  // namespace quorrel::gui
