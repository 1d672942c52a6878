#pragma once

#include <QListView>
#include <QPersistentModelIndex>

#include "gui/frame_picture.h"
#include "gui/scroll_bar_pictures.h"

namespace quorrel::gui {

// A QListView of one column of rows all `row_height` high, scrolled a row a
// step, that places its rows by arithmetic. QListView lays out every row of
// its model after each change of their number (65,534 rows took 4 ms) and
// keeps a position per row; here a row's place follows from its number, so
// a list of any length is laid out, painted, hit and scrolled in the time its
// visible rows take. It places, paints, scrolls and reports to accessibility
// tools exactly as QListView does in this mode: the rows, the scroll bar's
// range and page, the focus and selection events.
class UniformListView : public QListView {
 public:
  UniformListView(int row_height, QWidget* parent);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;
  // Rows of another height (the windows drawn at another scale).
  void SetRowHeight(int row_height);

 protected:
  // Leaves the viewport's background under each row to the delegate, which
  // fills a row whole (FillLeftBackground) wherever it does not copy it
  // whole from a picture; only while the background is one opaque colour.
  void LeaveBackgroundToRows(bool leave);
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // A list hidden shows other rows when it is shown again: what was kept of
  // its drawing goes.
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  int RowCount() const;
  // The row at contents height `y`, or -1 outside the rows.
  int RowAt(int y) const;
  // The rows that fill the viewport, as many as its height holds whole.
  int PageRows() const;
  void ReportToAccessibility(const QModelIndex& row, int event_type);
  // Whether the background is left to the rows now; the viewport is marked
  // so (Qt::WA_OpaquePaintEvent) for its next paint, when Qt fills none.
  bool LeavesBackgroundToRows();

  int row_height_;
  QPersistentModelIndex hover_;  // the row under the pointer, as QAbstractItemView tracks it
  // The whole viewport waits to be drawn again (after a layout), so a scroll
  // has nothing to move.
  bool redraw_pending_ = false;
  bool background_left_to_rows_ = false;
  FramePicture frame_;
  ScrollBarPictures* scroll_bar_style_ = nullptr;
};

}  // namespace quorrel::gui
