#pragma once

#include <QAbstractListModel>

#include "session/list_control.h"

namespace quorrel::gui {

// A session list's rows as Qt's item views read them, each at the design's
// row height. A row's text goes through the code page 437 mapping (or, for
// file names, QFile::decodeName) only when a view asks for it, which it does for the rows it draws,
// so a long list costs what its visible rows cost. The list changes without telling anyone;
// Follow() tells the views what changed since it was last called.
class ListModel : public QAbstractListModel {
 public:
  ListModel(int row_height, bool file_names, QObject* parent);

  // Brings the views up to the rows of `list` (no rows for nullptr). Another
  // list or another number of rows resets them, which also clears their
  // selection: the result says so. New texts of as many rows are a change
  // of those rows' data.
  bool Follow(const ListControl* list);
  void SetRowHeight(int row_height);

  // Answers from the row count it holds, without the base's calls of
  // rowCount(): a view asks for an index of every row it draws or hits.
  QModelIndex index(int row, int column = 0,
                    const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ListControl* list_ = nullptr;
  unsigned rows_revision_ = 0;
  // The rows the views were last told of: the list may already hold others
  // while a handler runs a nested event loop (a message box) before Follow.
  int row_count_ = 0;
  int row_height_;
  bool file_names_;
};

}  // namespace quorrel::gui
