#pragma once

#include <array>

#include "gui/list_dialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace quorrel {
class CombinationBrowser;
}

namespace quorrel::gui {

// TNoSuchCOMBO: the combination list with the person's labels, the sort
// group, whose items go to the browser's RadioSortClick, and the check boxes
// and buttons, which keep only their own marks.
class CombinationDialog : public ListDialog {
 public:
  explicit CombinationDialog(QWidget* main_window);
  ListResult Show(CombinationBrowser& browser);

 protected:
  void Redraw() override;

 private:
  CombinationBrowser* browser_ = nullptr;
  QLabel* human_label_;
  QLabel* human_name_;
  QGroupBox* radio_sort_;
  QButtonGroup* sort_items_;
  std::array<QRadioButton*, 4> sort_buttons_{};
  QCheckBox* human_box_ = nullptr;
};

}  // namespace quorrel::gui
