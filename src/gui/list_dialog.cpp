#include "gui/list_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "gui/fonts.h"
#include "gui/list_view.h"

namespace quorrel::gui {
namespace {

Qt::WindowFlags TitleBar(TitleButtons buttons) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (buttons == TitleButtons::kMinimizeAndClose) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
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
  setFixedSize(design.client_width, design.client_height);
  if (const Label* heading = design.heading) {
    auto* label = new QLabel(heading->text, this);
    label->setObjectName(heading->name);
    label->setFont(FontOf(heading->font));
    label->setGeometry(heading->box.left, heading->box.top, heading->box.width,
                       heading->box.height);
  }
  list_ = new ListView(design.list, this);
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

ListResult ListDialog::Run(ListWindow& window) {
  window_ = &window;
  setWindowTitle(QString::fromStdString(window.Caption()));
  list_->Forget();
  Redraw();
  Place();
  list_->setFocus(Qt::OtherFocusReason);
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

void ListDialog::Redraw() {
  if (window_ != nullptr) list_->Draw(window_->List());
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
