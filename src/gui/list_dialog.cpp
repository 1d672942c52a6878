#include "gui/list_dialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "gui/fonts.h"
#include "gui/key_translation.h"
#include "gui/layout.h"
#include "reports/code_page_437.h"

namespace quorrel::gui {
namespace {

constexpr int kCellWidth = 12, kCellHeight = 16;

}  // namespace

ListDialog::ListDialog(ListWindow& window, QWidget* main_window, ErrorDisplay show_error)
    : QDialog(main_window),
      window_(window),
      main_window_(main_window),
      show_error_(std::move(show_error)) {
  const QString caption = QString::fromStdString(window.Caption());
  setObjectName(caption);
  setAccessibleName(caption);
  setWindowTitle(caption);
  list_ = new QListWidget(this);
  list_->setObjectName("List");
  list_->setAccessibleName(caption);
  list_->setFont(TerminalFont(kCellWidth, kCellHeight));
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  Refresh();
  std::size_t widest = 20;
  for (const std::string& row : window.List().Rows()) widest = std::max(widest, row.size());
  const int row_height = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : kCellHeight;
  resize(static_cast<int>(widest) * kCellWidth + 32, window.List().VisibleRows() * row_height + 4);
}

ListResult ListDialog::Run() {
  const QRect main = main_window_->frameGeometry();
  move(main.left() + kListWindowLeft, main.top() + kListWindowTop);
  if (window_.Result() == ListResult::kOpen) exec();
  return window_.Result();
}

template <typename Handler>
void ListDialog::Forward(Handler handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    show_error_(QString::fromStdString(error.what()));
    window_.CloseBox();
  }
  Refresh();
  if (window_.Result() != ListResult::kOpen) accept();
}

void ListDialog::Refresh() {
  const ListControl& control = window_.List();
  const std::vector<std::string>& rows = control.Rows();
  if (list_->count() != static_cast<int>(rows.size())) {
    list_->clear();
    for (std::size_t i = 0; i < rows.size(); ++i) list_->addItem(QString());
  }
  for (int i = 0; i < list_->count(); ++i) {
    const QString text = QString::fromStdString(Cp437ToUtf8(rows[static_cast<std::size_t>(i)]));
    if (list_->item(i)->text() != text) list_->item(i)->setText(text);
  }
  if (control.Selected() >= 0 && control.Selected() < list_->count()) {
    list_->setCurrentRow(control.Selected());
  } else {
    list_->clearSelection();
  }
  if (control.TopRow() < list_->count())
    list_->scrollToItem(list_->item(control.TopRow()), QAbstractItemView::PositionAtTop);
}

bool ListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto& key = static_cast<QKeyEvent&>(*event);
    const std::optional<Key> code = SessionKey(key.key());
    const std::optional<char> typed = SessionCharacter(key);
    Forward([&] {
      if (code) window_.KeyDown(*code);
      if (typed && window_.Result() == ListResult::kOpen) window_.KeyPress(*typed);
    });
    return true;
  }
  if (watched == list_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto& mouse = static_cast<QMouseEvent&>(*event);
    const QModelIndex index = list_->indexAt(mouse.position().toPoint());
    Forward([&] {
      window_.MousePress(index.isValid() ? index.row() : -1, mouse.button() == Qt::LeftButton);
    });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ListDialog::reject() {
  if (window_.Result() == ListResult::kOpen) {
    Forward([this] { window_.CloseBox(); });
  } else {
    QDialog::reject();
  }
}

}  // namespace quorrel::gui
