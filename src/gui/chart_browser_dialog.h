#pragma once

#include "gui/list_dialog.h"

namespace quorrel {
class ChartBrowser;
}

namespace quorrel::gui {

class ListView;

// TChartBrowser: the day list (the browser's own list), the track list of
// the day last chosen, and the race list of the track last chosen. The track
// and race lists take no focus and select nothing; their presses and scrolls
// go to the browser, which moves them.
class ChartBrowserDialog : public ListDialog {
 public:
  explicit ChartBrowserDialog(QWidget* main_window);
  ListResult Show(ChartBrowser& browser);

 protected:
  void Redraw() override;

 private:
  ChartBrowser* browser_ = nullptr;
  ListView* tracks_;
  ListView* races_;
};

}  // namespace quorrel::gui
