#include "gui/chart_browser_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "gui/fonts.h"
#include "session/chart_browser.h"

namespace quorrel::gui {
namespace {

// The lists beside the one that has the keyboard show their selected rows in
// a pale shade of the highlight, with the list's own text colour, so a
// person sees which list the keys move.
constexpr double kPaleShare = 0.3;  // of the highlight, the rest white

void ShowKeyboardIn(QWidget& list, bool has_keyboard) {
  const QPalette standard = QApplication::palette(&list);
  QPalette palette = list.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    QColor highlight = standard.color(group, QPalette::Highlight);
    QColor text = standard.color(group, QPalette::HighlightedText);
    if (!has_keyboard) {
      auto pale = [](int channel) {
        return static_cast<int>(kPaleShare * channel + (1 - kPaleShare) * 255 + 0.5);
      };
      highlight = QColor(pale(highlight.red()), pale(highlight.green()), pale(highlight.blue()));
      text = palette.color(group, QPalette::Text);
    }
    palette.setColor(group, QPalette::Highlight, highlight);
    palette.setColor(group, QPalette::HighlightedText, text);
  }
  if (palette != list.palette()) list.setPalette(palette);
}

}  // namespace

ChartBrowserDialog::ChartBrowserDialog(QWidget* main_window)
    : ListDialog(kChartBrowserDesign, main_window),
      tracks_(new ListView(kTrackListDesign, this)),
      races_(new ListView(kRaceListDesign, this)) {
  AddHeading(kDayHeading, List());
  AddHeading(kTrackHeading, tracks_);
  AddHeading(kRaceHeading, races_);
  List()->SetHandlers(HandlersFor([this](int row, bool left) { browser_->MousePress(row, left); },
                                  [this](int top) { browser_->Scrolled(top); }));
  // A right press changes nothing, but the redraw after it gives the
  // keyboard back to the list that has the focus.
  tracks_->SetHandlers(HandlersFor(
      [this](int row, bool left) {
        if (left) browser_->TrackListBoxClick(row);
      },
      [this](int top) { browser_->TrackListScrolled(top); }));
  races_->SetHandlers(HandlersFor(
      [this](int row, bool left) {
        if (left) browser_->RaceListBoxClick(row);
      },
      [this](int top) { browser_->RaceListScrolled(top); }));
  for (ListView* view : {List(), tracks_, races_}) view->installEventFilter(this);
}

// The three lists are one height, so the controls under them stand alike.
void ChartBrowserDialog::ApplyScale() {
  ListDialog::ApplyScale();
  if (tracks_ == nullptr) return;  // while the dialog is made
  tracks_->ApplyScale();
  races_->ApplyScale();
}

// The lists hand the focus among themselves, so none acts on losing it.
ListView::Handlers ChartBrowserDialog::HandlersFor(
    std::function<void(int row, bool left_button)> press,
    std::function<void(int top_row)> scrolled) {
  return {
      .key =
          [this](std::optional<Key> key, std::optional<char> typed) {
            Forward([&] {
              if (key) browser_->KeyDown(*key);
              if (typed && browser_->Result() == ListResult::kOpen) browser_->KeyPress(*typed);
            });
          },
      .press = [this, press](int row, bool left) { Forward([&] { press(row, left); }); },
      .scrolled = [this, scrolled](int top) { Forward([&] { scrolled(top); }); },
      .focus_lost = {},
      .typing_paused =
          [this] {
            if (browser_ != nullptr) browser_->TypingPaused();
          },
  };
}

void ChartBrowserDialog::AddHeading(const Label& heading, QWidget* list) {
  auto* label = new QLabel(heading.text, this);
  label->setObjectName(heading.name);
  LayOut(label, heading.box, heading.font);
  label->setBuddy(list);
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
  QWidget* focused = KeyboardList();
  for (ListView* view : {List(), tracks_, races_}) ShowKeyboardIn(*view, view == focused);
  if (isVisible() && !focused->hasFocus()) focused->setFocus(Qt::OtherFocusReason);
}

QWidget* ChartBrowserDialog::KeyboardList() const {
  if (browser_ != nullptr) {
    switch (browser_->FocusedList()) {
      case ChartBrowser::Focus::kTracks:
        return tracks_;
      case ChartBrowser::Focus::kRaces:
        return races_;
      case ChartBrowser::Focus::kDays:
        break;
    }
  }
  return List();
}

bool ChartBrowserDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Backtab ||
        (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier))) {
      Forward([this] { browser_->ShiftTabDown(); });
      return true;
    }
  }
  return ListDialog::eventFilter(watched, event);
}

}  // namespace quorrel::gui
