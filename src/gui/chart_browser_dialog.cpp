#include "gui/chart_browser_dialog.h"

#include "gui/list_view.h"
#include "session/chart_browser.h"

namespace quorrel::gui {

ChartBrowserDialog::ChartBrowserDialog(QWidget* main_window)
    : ListDialog(kChartBrowserDesign, main_window),
      tracks_(new ListView(kTrackListDesign, this)),
      races_(new ListView(kRaceListDesign, this)) {
  for (ListView* view : {tracks_, races_}) {
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
  }
  // The keys reach the browser through the day list, which keeps Qt's focus;
  // the browser itself knows which of its three lists the keys move.
  tracks_->SetHandlers({
      .press =
          [this](int row, bool left) {
            if (left) Forward([this, row] { browser_->TrackListBoxClick(row); });
          },
      .scrolled = [this](int top) { Forward([this, top] { browser_->TrackListScrolled(top); }); },
  });
  races_->SetHandlers({
      .press =
          [this](int row, bool left) {
            if (left) Forward([this, row] { browser_->RaceListBoxClick(row); });
          },
      .scrolled = [this](int top) { Forward([this, top] { browser_->RaceListScrolled(top); }); },
  });
}

ListResult ChartBrowserDialog::Show(ChartBrowser& browser) {
  browser_ = &browser;
  tracks_->Forget();
  races_->Forget();
  const ListResult result = Run(browser);
  browser_ = nullptr;
  tracks_->Forget();
  races_->Forget();
  return result;
}

void ChartBrowserDialog::Redraw() {
  ListDialog::Redraw();
  if (browser_ == nullptr) return;
  tracks_->Draw(browser_->TrackList());
  races_->Draw(browser_->RaceList());
}

}  // namespace quorrel::gui
