#include "gui/list_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "gui/fonts.h"
#include "gui/list_view.h"
#include "gui/qt_text.h"
#include "gui/scale.h"

namespace quorrel::gui {
namespace {

Qt::WindowFlags TitleBar(TitleButtons buttons) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons == TitleButtons::kMinimizeAndClose) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// A long path wraps after any of its slashes, as no blank breaks it.
QString WrappedAtSlashes(QString text) {
  return text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

QRect ScreenArea(const QWidget& widget) {
  const QScreen* screen =
      widget.screen() != nullptr ? widget.screen() : QApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

ListDialog::ListDialog(const WindowDesign& design, QWidget* main_window)
    : QDialog(main_window, TitleBar(design.buttons)), design_(design), main_window_(main_window) {
  // Heard by its caption, as Qt names a window that is given no other name.
  setObjectName(design.name);
  setWindowTitle(design.caption);
  setModal(true);
  list_ = new ListView(design.list, this);
  // Presses go through the notice to the list, where they choose nothing.
  empty_list_notice_ = new QLabel(this);
  empty_list_notice_->setObjectName(QStringLiteral("EmptyListNotice"));
  empty_list_notice_->setWordWrap(true);
  empty_list_notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  empty_list_notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette notice_colours = empty_list_notice_->palette();
  notice_colours.setColor(QPalette::WindowText, ColourOf(design.list.text));
  empty_list_notice_->setPalette(notice_colours);
  empty_list_notice_->hide();
  ApplyScale();
  if (const Label* heading = design.heading) {
    auto* label = new QLabel(heading->text, this);
    label->setObjectName(heading->name);
    LayOut(label, heading->box, heading->font);
  }
  list_->SetHandlers({
      [this](std::optional<Key> key, std::optional<char> typed) {
        Forward([&] {
          if (key) window_->KeyDown(*key);
          if (typed && window_->Result() == ListResult::kOpen) window_->KeyPress(*typed);
        });
      },
      [this](int row, bool left) { Forward([&] { window_->MousePress(row, left); }); },
      [this](int top) { Forward([&] { window_->Scrolled(top); }); },
      [this] { Forward([&] { window_->FocusLost(); }); },
      [this] {
        if (window_ != nullptr) window_->TypingPaused();
      },
  });
}

void ListDialog::ApplyScale() {
  scale_applied_ = ScalePercent();
  below_list_ = list_->ApplyScale();
  setFixedSize(Scaled(design_.client_width), Scaled(design_.client_height) + below_list_);
  for (const KeptControl& kept : controls_) {
    if (kept.font) kept.control->setFont(FontOf(Scaled(*kept.font)));
    PlaceControl(*kept.control, kept.box);
  }
  const Box& box = design_.list.box;
  constexpr int kNoticeMargin = kListBorder + 8;
  empty_list_notice_->setFont(FontOf(Scaled(design_.empty_list_font)));
  empty_list_notice_->setGeometry(
      Placed({box.left + kNoticeMargin, box.top + kNoticeMargin, box.width - 2 * kNoticeMargin,
              box.height - 2 * kNoticeMargin}));
  rows_fitted_ = false;
}

QRect ListDialog::Placed(const Box& box) const {
  // A control whose top is at or just above the list's bottom (the history's
  // buttons overlap its border) stands under it.
  constexpr int kUnderListSlack = 4;
  const Box& list = design_.list.box;
  QRect placed = RectOf(Scaled(box));
  if (box.top >= list.top + list.height - kUnderListSlack) {
    placed.translate(0, below_list_);
    // The border keeps its width at every scale: nothing under the list
    // covers its rows.
    const int rows_end = Scaled(list.top) + list_->height() - kListBorder;
    if (placed.top() < rows_end) placed.moveTop(rows_end);
  }
  return placed;
}

void ListDialog::LayOut(QWidget* control, const Box& box, std::optional<FontDesign> font) {
  controls_.push_back({control, box, font});
  if (font) control->setFont(FontOf(Scaled(*font)));
  PlaceControl(*control, box);
}

// The window keeps the design's room under a control that had to move down.
void ListDialog::PlaceControl(QWidget& control, const Box& box) {
  const QRect placed = Placed(box);
  control.setGeometry(placed);
  const int needed = placed.bottom() + 1 + Scaled(design_.client_height - (box.top + box.height));
  if (needed > height()) setFixedSize(width(), needed);
}

void ListDialog::FollowScale() {
  if (scale_applied_ == ScalePercent() || !isVisible()) return;
  ApplyScale();
  FitRowCharacters();
  Place();
}

// At each showing after the scale changed, when the fonts are known: the
// rows' text between the style's margins inside the list's border.
void ListDialog::FitRowCharacters() {
  if (rows_fitted_ || design_.row_characters <= 0) return;
  rows_fitted_ = true;
  const QFont font = RowFont(Scaled(design_.list.font), Scaled(design_.list.row_height));
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
  const int needed = TextReach(font, design_.row_characters) + 2 * margin + 2 * list_->frameWidth();
  const int grow = needed - list_->width();
  if (grow <= 0) return;
  list_->resize(list_->width() + grow, list_->height());
  setFixedSize(width() + grow, height());
}

ListResult ListDialog::Run(ListWindow& window) {
  if (scale_applied_ != ScalePercent()) ApplyScale();
  FitRowCharacters();
  window_ = &window;
  setWindowTitle(QString::fromStdString(window.Caption()));
  list_->Forget();
  Redraw();
  Place();
  KeyboardList()->setFocus(Qt::OtherFocusReason);
  if (window.Result() == ListResult::kOpen) exec();
  window_ = nullptr;
  list_->Forget();  // the window may end before the dialog
  // The keyboard goes back to the main window, also where no window manager
  // hands it back.
  if (main_window_ != nullptr && main_window_->isVisible()) main_window_->activateWindow();
  return window.Result();
}

// Placed again once shown, when the frame around the window is known.
void ListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Place();
}

void ListDialog::Forward(const std::function<void()>& event) {
  if (window_ == nullptr || window_->Result() != ListResult::kOpen) return;
  event();
  Redraw();
  if (window_->Result() != ListResult::kOpen && isVisible()) accept();
}

QWidget* ListDialog::KeyboardList() const { return list_; }

void ListDialog::Redraw() {
  if (window_ == nullptr) return;
  list_->Draw(window_->List());
  const QString notice =
      window_->List().RowCount() == 0 ? QtText(window_->EmptyListText()) : QString();
  if (notice != empty_list_notice_->accessibleName()) {
    empty_list_notice_->setAccessibleName(notice);
    empty_list_notice_->setText(WrappedAtSlashes(notice));
  }
  empty_list_notice_->setVisible(!notice.isEmpty());
  if (!notice.isEmpty()) empty_list_notice_->raise();
}

// Every showing: the frame's place from the main window's frame.
void ListDialog::Place() {
  const QRect main = main_window_ != nullptr ? main_window_->frameGeometry() : ScreenArea(*this);
  const QSize frame = frameGeometry().size();
  const QRect screen = ScreenArea(*this);
  auto centred = [&frame](const QRect& around) {
    return QPoint(around.left() + (around.width() - frame.width()) / 2,
                  around.top() + (around.height() - frame.height()) / 2);
  };
  QPoint at;
  switch (design_.placement) {
    case Placement::kBelowTopRightOfLeft:
      at = QPoint(main.left() + kListWindowLeft, main.top() + kListWindowTop);
      break;
    case Placement::kScreenCentredBelowTop:
      at = QPoint(centred(screen).x(), main.top() + kListWindowTop);
      break;
    case Placement::kOverMainBelowTop:
      at = QPoint(centred(main).x(), main.top() + kListWindowTop);
      break;
    case Placement::kOverMainRightOfLeft:
      at = QPoint(main.left() + kListWindowLeft, centred(main).y());
      break;
    case Placement::kOverMain:
      at = centred(main);
      break;
    case Placement::kScreenCentred:
      at = centred(screen);
      break;
  }
  // Kept on the screen, its top-left corner first, so a large window is
  // never placed partly off it.
  at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
  at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
  move(at);
}

// The close box.
void ListDialog::closeEvent(QCloseEvent* event) {
  if (window_ != nullptr && window_->Result() == ListResult::kOpen) {
    Forward([this] { window_->CloseBox(); });
    if (window_ != nullptr && window_->Result() == ListResult::kOpen) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void ListDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace quorrel::gui
