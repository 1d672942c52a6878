#include "gui/list_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "gui/fonts.h"
#include "gui/key_translation.h"
#include "gui/list_model.h"
#include "gui/list_row_delegate.h"
#include "gui/scale.h"

namespace quorrel::gui {

// The system colours the designs name are taken at the values the system
// they were made on gives them by default, so every list keeps the contrast
// it was designed with (this desktop's palette gives the inactive caption
// text a light grey, on which yellow cannot be read).
QColor ColourOf(const Colour& colour) {
  switch (colour.system) {
    case SystemColour::kNone:
      break;
    case SystemColour::kWindow:
      return ColourOf(0xFFFFFF);
    case SystemColour::kWindowText:
      return ColourOf(0x000000);
    case SystemColour::kInactiveCaptionText:
      return ColourOf(0x434E54);  // a dark slate
    case SystemColour::kGrayText:
      return ColourOf(0x6D6D6D);
  }
  return ColourOf(colour.rgb);
}

QFont RowFont(const FontDesign& design, int row_height) {
  QFont font = FontOf(design);
  for (int size = design.pixel_size; size > 6 && QFontMetrics(font).height() > row_height; --size)
    font.setPixelSize(size - 1);
  return font;
}

ListView::ListView(const ListDesign& design, QWidget* parent)
    : UniformListView(design.row_height, parent),
      model_(new ListModel(design.row_height, design.rows == RowText::kFileNames, this)),
      design_(design),
      row_height_(design.row_height) {
  setModel(model_);
  rows_ = new ListRowDelegate(this);
  setItemDelegate(rows_);
  LeaveBackgroundToRows(true);  // the delegate paints every row whole
  setObjectName(design.name);
  setAccessibleName(design.spoken_name);
  ApplyScale();
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kListBorder);
  setTextElideMode(Qt::ElideNone);
  setAutoScroll(false);  // the model keeps the selection in view
  setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette palette = this->palette();
  const QColor face = ColourOf(design.face), text = ColourOf(design.text);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, face);
    palette.setColor(group, QPalette::Text, text);
  }
  setPalette(palette);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListView::ScrollBarMoved);
  typing_pause_.setSingleShot(true);
  typing_pause_.setInterval(QApplication::keyboardInputInterval());
  connect(&typing_pause_, &QTimer::timeout, this, [this] {
    if (handlers_.typing_paused) handlers_.typing_paused();
  });
}

// The row font is fitted when the list is first shown: every fitting step
// loads a font, and at start the list windows are made hidden, before the
// main window's first paint.
void ListView::showEvent(QShowEvent* event) {
  if (!row_font_fitted_) {
    row_font_fitted_ = true;
    setFont(RowFont(Scaled(design_.font), row_height_));
  }
  UniformListView::showEvent(event);
}

int ListView::ApplyScale() {
  const gui::Box box = Scaled(design_.box);
  row_height_ = Scaled(design_.row_height);
  // The rows fill the box whole at every scale, as in the design; what the
  // design leaves beside them is scaled.
  const int rows = design_.visible_rows;
  const int rest = design_.box.height - rows * design_.row_height - 2 * kListBorder;
  const int height = rows * row_height_ + 2 * kListBorder + Scaled(rest);
  setGeometry(box.left, box.top, box.width, height);
  model_->SetRowHeight(row_height_);
  SetRowHeight(row_height_);
  if (row_font_fitted_) {
    rows_->Forget();
    setFont(RowFont(Scaled(design_.font), row_height_));
  }
  return height - box.height;
}

void ListView::hideEvent(QHideEvent* event) {
  rows_->Forget();
  UniformListView::hideEvent(event);
}

void ListView::Draw(const ListControl& list) {
  drawing_ = true;
  const bool reset = model_->Follow(&list);
  if (reset || drawn_ != &list || drawn_selection_revision_ != list.SelectionRevision()) {
    drawn_ = &list;
    drawn_selection_revision_ = list.SelectionRevision();
    // The scroll bar's range follows the rows once they are laid out.
    executeDelayedItemsLayout();
    ShowSelection();
    verticalScrollBar()->setValue(list.TopRow());
  }
  drawing_ = false;
}

void ListView::Forget() {
  drawn_ = nullptr;
  model_->Follow(nullptr);
}

// As QListWidget::setCurrentRow: a list that selects nothing only moves its
// current row.
void ListView::ShowSelection() {
  const int selected = drawn_ != nullptr ? drawn_->Selected() : -1;
  const QModelIndex row =
      selected >= 0 && selected < model_->rowCount() ? model_->index(selected) : QModelIndex();
  selectionModel()->setCurrentIndex(row, selectionMode() == QAbstractItemView::NoSelection
                                             ? QItemSelectionModel::NoUpdate
                                             : QItemSelectionModel::ClearAndSelect);
  if (!row.isValid()) clearSelection();
}

// A list view makes its first row current when it gains the focus; here the
// selection stays the model's.
void ListView::focusInEvent(QFocusEvent* event) {
  const bool was_drawing = drawing_;
  drawing_ = true;
  UniformListView::focusInEvent(event);
  ShowSelection();
  drawing_ = was_drawing;
}

bool ListView::focusNextPrevChild(bool next) {
  (void)next;
  return false;
}

void ListView::ScrollBarMoved(int value) {
  if (drawing_ || !handlers_.scrolled) return;
  handlers_.scrolled(value);
}

void ListView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const std::optional<Key> key = SessionKey(event->key());
  const std::optional<char> typed = SessionCharacter(*event);
  if (typed && static_cast<unsigned char>(*typed) >= 32) typing_pause_.start();
  if ((key || typed) && handlers_.key) handlers_.key(key, typed);
}

void ListView::Pressed(QMouseEvent& event) {
  event.accept();
  const QModelIndex index = indexAt(event.position().toPoint());
  if (handlers_.press)
    handlers_.press(index.isValid() ? index.row() : -1, event.button() == Qt::LeftButton);
}

void ListView::mousePressEvent(QMouseEvent* event) {
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  Pressed(*event);
}
void ListView::mouseDoubleClickEvent(QMouseEvent* event) { Pressed(*event); }
// Dragging selects nothing: the selection is the model's.
void ListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void ListView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Only a move of the focus to another control of the window is a loss;
// another window coming to the front (a message box) is not.
void ListView::focusOutEvent(QFocusEvent* event) {
  UniformListView::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  if (isVisible() && handlers_.focus_lost) handlers_.focus_lost();
}

}  // namespace quorrel::gui
