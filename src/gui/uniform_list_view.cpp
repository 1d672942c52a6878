#include "gui/uniform_list_view.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace quorrel::gui {

UniformListView::UniformListView(int row_height, QWidget* parent)
    : QListView(parent), row_height_(std::max(1, row_height)) {
  // The one mode whose layout this view knows: rows one under the other, as
  // wide as the viewport, scrolled a row a step, never sideways.
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(false);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSpacing(0);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (ScrollBarPictures::Applies()) {
    scroll_bar_style_ = new ScrollBarPictures;
    scroll_bar_style_->setParent(this);
    verticalScrollBar()->setStyle(scroll_bar_style_);
  }
}

void UniformListView::SetRowHeight(int row_height) {
  row_height = std::max(1, row_height);
  if (row_height == row_height_) return;
  row_height_ = row_height;
  frame_.Forget();
  scheduleDelayedItemsLayout();
  viewport()->update();
}

int UniformListView::RowCount() const {
  return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::RowAt(int y) const {
  if (y < 0 || y >= RowCount() * row_height_) return -1;
  return y / row_height_;
}

int UniformListView::PageRows() const { return viewport()->height() / row_height_; }

QRect UniformListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      index.column() != modelColumn() || index.row() >= RowCount())
    return {};
  return QRect(-horizontalOffset(), index.row() * row_height_ - verticalOffset(),
               viewport()->width(), row_height_);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
  if (point.x() + horizontalOffset() < 0) return {};
  const int row = RowAt(point.y() + verticalOffset());
  if (row < 0) return {};
  const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
  return visualRect(index).contains(point) ? index : QModelIndex();
}

int UniformListView::horizontalOffset() const {
  const QScrollBar& bar = *horizontalScrollBar();
  return isRightToLeft() ? bar.maximum() - bar.value() : bar.value();
}

// A step of the scroll bar is a row (with no rows, a pixel).
int UniformListView::verticalOffset() const {
  const int value = verticalScrollBar()->value();
  return RowCount() > 0 ? value * row_height_ : value;
}

// A scroll moves what the viewport shows, unless all of it is drawn anew
// (the pixels it would move are drawn over).
void UniformListView::scrollContentsBy(int dx, int dy) {
  if (redraw_pending_) {
    viewport()->update();
    return;
  }
  viewport()->scroll(isRightToLeft() ? -dx : dx, dy * row_height_);
}

void UniformListView::doItemsLayout() {
  // Showing or hiding the scroll bar resizes the view; as QListView, no
  // second layout for it.
  const State was = state();
  setState(ExpandingState);
  QAbstractItemView::doItemsLayout();  // which has the whole viewport drawn again
  redraw_pending_ = true;
  setState(was);
}

// The scroll bar a row a step and a page of the rows the viewport holds
// whole, or of every row and one more when they all fit, as QListView sets it.
void UniformListView::updateGeometries() {
  const int rows = RowCount();
  QScrollBar& bar = *verticalScrollBar();
  if (geometry().isEmpty() || rows <= 0 || model()->columnCount(rootIndex()) <= 0) {
    bar.setRange(0, 0);
  } else {
    const bool all_fit = rows * row_height_ <= viewport()->height();
    const int page = all_fit ? rows + 1 : PageRows();
    bar.setSingleStep(1);
    bar.setPageStep(page);
    bar.setRange(0, rows - page);
    horizontalScrollBar()->setPageStep(viewport()->width());
  }
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
  // The scroll bar is shown or hidden now, not after the next events, so the
  // viewport has its width before the rows are drawn.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &layout);
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
  const QRect rect = visualRect(index);
  if (!rect.isValid()) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  if (hint == EnsureVisible) {
    if (rect.top() < area.top())
      hint = PositionAtTop;
    else if (rect.bottom() > area.bottom())
      hint = PositionAtBottom;
    else
      return;
  }
  // The rows that fit in the viewport with `index` the last of them.
  const int row = index.row();
  const int fitting = std::clamp(area.height() / row_height_, 1, row + 1);
  int top = row;
  if (hint == PositionAtBottom) top = row - fitting + 1;
  if (hint == PositionAtCenter) top = row - fitting / 2;
  verticalScrollBar()->setValue(top);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  (void)modifiers;
  const int rows = RowCount();
  const QModelIndex current = currentIndex();
  auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
  if (!current.isValid()) return rows > 0 ? at(0) : QModelIndex();
  const int row = current.row();
  const int page = std::max(1, PageRows() - 1);
  switch (action) {
    case MoveUp:
    case MovePrevious:
      return row > 0 ? at(row - 1) : current;
    case MoveDown:
    case MoveNext:
      return row + 1 < rows ? at(row + 1) : current;
    case MovePageUp:
      return at(std::max(0, row - page));
    case MovePageDown:
      return at(std::min(rows - 1, row + page));
    case MoveHome:
      return at(0);
    case MoveEnd:
      return at(rows - 1);
    case MoveLeft:
    case MoveRight:
      break;
  }
  return current;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (selectionModel() == nullptr) return;
  const int rows = RowCount();
  const int offset = verticalOffset();
  int first = RowAt(rect.top() + offset);
  int last = RowAt(rect.bottom() + offset);
  if (rect.top() + offset < 0 && rows > 0) first = 0;
  if (rect.bottom() + offset >= rows * row_height_) last = rows - 1;
  QItemSelection selection;
  if (first >= 0 && last >= first)
    selection.select(model()->index(first, modelColumn(), rootIndex()),
                     model()->index(last, modelColumn(), rootIndex()));
  selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect area = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    const QRect rect(
        visualRect(model()->index(range.top(), modelColumn(), rootIndex())).topLeft(),
        visualRect(model()->index(range.bottom(), modelColumn(), rootIndex())).bottomRight());
    if (area.intersects(rect)) region += rect;
  }
  return region;
}

void UniformListView::ReportToAccessibility(const QModelIndex& row, int event_type) {
#if QT_CONFIG(accessibility)
  if (!QAccessible::isActive() || !row.isValid()) return;
  QAccessibleEvent event(this, static_cast<QAccessible::Event>(event_type));
  event.setChild(row.row());
  QAccessible::updateAccessibility(&event);
#else
  (void)row;
  (void)event_type;
#endif
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) ReportToAccessibility(current, QAccessible::Focus);
  QAbstractItemView::currentChanged(current, previous);
}

// The rows are redrawn at once rather than after the next events: a scroll
// that comes first moves what is drawn.
void UniformListView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
  ReportToAccessibility(selected.indexes().value(0), QAccessible::SelectionAdd);
  ReportToAccessibility(deselected.indexes().value(0), QAccessible::SelectionRemove);
  viewport()->update(visualRegionForSelection(deselected) | visualRegionForSelection(selected));
}

bool UniformListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

// The view's own paint is its frame (QAbstractScrollArea paints a corner
// too, between two scroll bars, which this view never has).
bool UniformListView::event(QEvent* event) {
  if (event->type() != QEvent::Paint || cornerWidget() != nullptr ||
      horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    return QListView::event(event);
  executeDelayedItemsLayout();  // as QAbstractItemView does before painting
  QPainter painter(this);
  frame_.Paint(painter, *this, [this](QPainter& on) { drawFrame(&on); });
  return true;
}

void UniformListView::hideEvent(QHideEvent* event) {
  frame_.Forget();
  if (scroll_bar_style_ != nullptr) scroll_bar_style_->Forget();
  QListView::hideEvent(event);
}

bool UniformListView::LeavesBackgroundToRows() {
  const QWidget& area = *viewport();
  const QBrush brush = area.palette().brush(area.backgroundRole());
  const bool leave = background_left_to_rows_ && !alternatingRowColors() &&
                     area.autoFillBackground() && brush.style() == Qt::SolidPattern &&
                     brush.isOpaque() && !area.testAttribute(Qt::WA_NoSystemBackground) &&
                     !area.testAttribute(Qt::WA_StyledBackground);
  if (leave != area.testAttribute(Qt::WA_OpaquePaintEvent))
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, leave);
  return leave;
}

void UniformListView::LeaveBackgroundToRows(bool leave) {
  background_left_to_rows_ = leave;
  LeavesBackgroundToRows();
}

void UniformListView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) LeavesBackgroundToRows();
}

// As QListView paints: each row the event's rectangle meets, in its state.
// Where the rows fill their own background, the viewport's fill is left out
// under them, so the pixels of a row copied from its picture are written once.
void UniformListView::paintEvent(QPaintEvent* event) {
  if (event->rect().contains(viewport()->rect())) redraw_pending_ = false;
  const bool filled = !viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
  const bool leave = LeavesBackgroundToRows();
  QPainter painter(viewport());
  const int rows = itemDelegate() != nullptr ? RowCount() : 0;
  const QRect area = event->rect().translated(horizontalOffset(), verticalOffset());
  const bool any =
      rows > 0 && area.right() >= 0 && area.bottom() >= 0 && area.top() <= rows * row_height_;
  const int first = any ? std::clamp(area.top() / row_height_, 0, rows - 1) : 0;
  const int end = any ? std::min(rows, area.bottom() / row_height_ + 1) : 0;
  if (!filled) {
    // What Qt fills in first when the viewport does not leave it to the rows.
    QRegion unfilled = event->region();
    if (leave && end > first)
      unfilled -= QRect(-horizontalOffset(), first * row_height_ - verticalOffset(),
                        viewport()->width(), (end - first) * row_height_);
    const QBrush brush = viewport()->palette().brush(viewport()->backgroundRole());
    for (const QRect& rect : unfilled) painter.fillRect(rect, brush);
  }
  if (!any) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  const bool editing = this->state() == EditingState;
  const QItemSelectionModel* selections = selectionModel();
  for (int row = first; row < end; ++row) {
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    option.rect = visualRect(index);
    option.state = state;
    if (selections != nullptr && selections->isSelected(index))
      option.state |= QStyle::State_Selected;
    if (enabled) {
      QPalette::ColorGroup group = QPalette::Normal;
      if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
        option.state &= ~QStyle::State_Enabled;
        group = QPalette::Disabled;
      }
      option.palette.setCurrentColorGroup(group);
    }
    if (focus && current == index) {
      option.state |= QStyle::State_HasFocus;
      if (editing) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    if (alternatingRowColors()) {
      option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
      const QStyle::State with_selection = option.state;
      option.state &= ~QStyle::State_Selected;
      style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
      option.state = with_selection;
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

}  // namespace quorrel::gui
