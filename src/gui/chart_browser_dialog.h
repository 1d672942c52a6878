#pragma once

#include "gui/list_dialog.h"
#include "gui/list_view.h"

namespace quorrel {
class ChartBrowser;
}

namespace quorrel::gui {

// TChartBrowser: the day list (the browser's own list), the track list of
// the day last chosen, and the race list of the track last chosen, each
// under its heading and each showing its selected row, in a pale shade in
// the lists that do not have the keyboard. Every list sends its
// keys, presses and scrolls to the browser, which decides which of the three
// has the focus (Tab and Shift+Tab move it, a press gives it to the list
// pressed); the keyboard focus follows what the browser says.
class ChartBrowserDialog : public ListDialog {
 public:
  explicit ChartBrowserDialog(QWidget* main_window);
  ListResult Show(ChartBrowser& browser);

 protected:
  void Redraw() override;
  QWidget* KeyboardList() const override;
  void ApplyScale() override;
  // Shift+Tab in a list, which a list otherwise takes for Tab.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ListView::Handlers HandlersFor(std::function<void(int row, bool left_button)> press,
                                 std::function<void(int top_row)> scrolled);
  void AddHeading(const Label& heading, QWidget* list);

  ChartBrowser* browser_ = nullptr;
  ListView* tracks_ = nullptr;
  ListView* races_ = nullptr;
};

}  // namespace quorrel::gui
