#pragma once

#include <array>
#include <vector>

#include "gui/list_dialog.h"
#include "reports/combination_filters.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorrel {
class CombinationBrowser;
}  // namespace quorrel

namespace quorrel::gui {

class AngleWindow;

// TNoSuchCOMBO: the combination list with the person's labels, the heading
// over the list's columns, the record
// of the rows shown, the sort group, whose items go to the browser's
// RadioSortClick, the check boxes (BoxClick) and the Save List and RESET
// buttons; every mark and text shown is the browser's. The Angles button
// opens the person's angle table beside it, redrawn with the browser.
class CombinationDialog : public ListDialog {
 public:
  explicit CombinationDialog(QWidget* main_window);
  ListResult Show(CombinationBrowser& browser);

 protected:
  void Redraw() override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void ApplyScale() override;

 private:
  // A button of the design; a click forwards `click` to the browser.
  void AddButton(const ButtonDesign& design, const std::function<void()>& click);
  // The fonts that measure their text as they are set, from the first showing.
  void SetMeasuredFonts();

  CombinationBrowser* browser_ = nullptr;
  QLabel* human_label_;
  QLabel* human_name_;
  QLabel* heading_;
  QGroupBox* radio_sort_;
  QButtonGroup* sort_items_;
  std::array<QRadioButton*, 4> sort_buttons_{};
  QLabel* record_line_;
  AngleWindow* angle_window_ = nullptr;
  std::array<QCheckBox*, kComboBoxCount> check_boxes_{};
  bool fonts_set_ = false;
};

}  // namespace quorrel::gui
