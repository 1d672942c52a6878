/*
 * Serves a session list's rows to Qt's views through a borrowed pointer and a remembered row
 * count. Follow() sets the two together; index() and rowCount() answer from the remembered count,
 * while data() reads the list itself. The pointer therefore has to be replaced or dropped through
 * Follow() before the list it names ends.
 */
#include "gui/list_model.h"

#include <QSize>
#include <QString>

#include "gui/qt_path.h"
#include "reports/code_page_437.h"

namespace quorrel::gui {

ListModel::ListModel(int row_height, bool file_names, QObject* parent)
    : QAbstractListModel(parent), row_height_(row_height), file_names_(file_names) {}

bool ListModel::Follow(const ListControl* list) {
  const int count = list != nullptr ? list->RowCount() : 0;
  const unsigned revision = list != nullptr ? list->RowsRevision() : 0;
  if (list == list_ && count == row_count_) {
    // An empty list has no index to name as either end of the range, so only its revision is
    // stored.
    if (revision != rows_revision_ && count > 0)
      emit dataChanged(index(0), index(count - 1), {Qt::DisplayRole});
    rows_revision_ = revision;
    return false;
  }
  beginResetModel();
  list_ = list;
  row_count_ = count;
  rows_revision_ = revision;
  endResetModel();
  return true;
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || row >= row_count_ || column != 0 || parent.isValid()) return {};
  return createIndex(row, column);
}

int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : row_count_;
}

void ListModel::SetRowHeight(int row_height) {
  if (row_height == row_height_) return;
  row_height_ = row_height;
  if (row_count_ > 0) emit dataChanged(index(0), index(row_count_ - 1), {Qt::SizeHintRole});
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  // The list may have shrunk since the last Follow(): told of 10 rows with 7 left, a view may
  // still ask for row 8 and gets an empty value.
  if (list_ == nullptr || !index.isValid() || row >= list_->RowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return file_names_ ? QtPathText(list_->Row(row))
                         : QString::fromStdString(Cp437ToUtf8(list_->Row(row)));
    case Qt::SizeHintRole:
      return QSize(1, row_height_);
    default:
      return {};
  }
}

}  // namespace quorrel::gui
