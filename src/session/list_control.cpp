#include "session/list_control.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "platform/ascii_case.h"
#include "session/keys.h"

namespace quorrel {

void ListControl::SetRows(std::vector<std::string> rows) {
  const bool same =
      std::equal(rows.begin(), rows.end(), shown_.begin(), shown_.end(),
                 [this](const std::string& row, RowPlace place) { return row == texts_[place]; });
  texts_ = std::move(rows);
  shown_.resize(texts_.size());
  std::iota(shown_.begin(), shown_.end(), RowPlace{0});
  if (!same) ++rows_revision_;
  KeepSelectionOnRows();
}

std::vector<ListControl::RowPlace> ListControl::ShowRowsAt(std::vector<RowPlace> places) {
  // Counted first, without a branch a place: a filter's places are all rows.
  const std::size_t rows = texts_.size();
  std::size_t beyond = 0;
  for (const RowPlace place : places) beyond += place >= rows ? 1 : 0;
  if (beyond > 0) std::erase_if(places, [rows](RowPlace place) { return place >= rows; });
  // The same place shows the same text; only other places need their texts compared.
  const bool same = std::equal(places.begin(), places.end(), shown_.begin(), shown_.end(),
                               [this](RowPlace place, RowPlace shown) {
                                 return place == shown || texts_[place] == texts_[shown];
                               });
  std::swap(shown_, places);
  if (!same) ++rows_revision_;
  KeepSelectionOnRows();
  return places;
}

void ListControl::KeepSelectionOnRows() {
  if (selected_ >= RowCount()) SetSelected(-1);
  SetTopRow(top_row_);
}

const std::vector<std::string>& ListControl::Rows() const {
  if (rows_copy_revision_ != rows_revision_) {
    rows_copy_.clear();
    rows_copy_.reserve(shown_.size());
    for (const RowPlace place : shown_) rows_copy_.push_back(texts_[place]);
    rows_copy_revision_ = rows_revision_;
  }
  return rows_copy_;
}

void ListControl::SetRow(int index, std::string text) {
  if (index < 0 || index >= RowCount()) return;
  std::string& row = texts_[shown_[static_cast<std::size_t>(index)]];
  if (row == text) return;
  row = std::move(text);
  ++rows_revision_;
}

void ListControl::SetSelected(int index) {
  if (index == selected_) return;
  selected_ = index;
  ++selection_revision_;
}

void ListControl::Select(int index) {
  if (RowCount() == 0) {
    SetSelected(-1);
    return;
  }
  SetSelected(std::clamp(index, 0, RowCount() - 1));
  Show(selected_);
}

std::string ListControl::SelectedText() const {
  return selected_ < 0 ? std::string() : Row(selected_);
}

void ListControl::SetTopRow(int top) {
  const int limited = std::clamp(top, 0, std::max(0, RowCount() - visible_rows_));
  if (limited == top_row_) return;
  top_row_ = limited;
  ++selection_revision_;
}

void ListControl::Show(int index) {
  if (index < top_row_) SetTopRow(index);
  if (index >= top_row_ + visible_rows_) SetTopRow(index - visible_rows_ + 1);
}

void ListControl::StandardKeyDown(Key key) {
  // The keys that move end the typed text; the key-down of a typed
  // character itself (a letter, a digit) keeps it.
  switch (key) {
    case Key::kUp:
    case Key::kLeft:
    case Key::kDown:
    case Key::kRight:
    case Key::kHome:
    case Key::kEnd:
    case Key::kPageUp:
    case Key::kPageDown:
      typed_.clear();
      break;
    default:
      return;
  }
  if (RowCount() == 0) return;
  const int last = RowCount() - 1;
  const int current = std::max(selected_, 0);
  const int page = std::max(1, visible_rows_ - 1);
  const int bottom_visible = std::min(last, top_row_ + visible_rows_ - 1);
  switch (key) {
    // A list of one column takes Left as Up and Right as Down.
    case Key::kUp:
    case Key::kLeft:
      Select(selected_ < 0 ? 0 : current - 1);
      break;
    case Key::kDown:
    case Key::kRight:
      Select(selected_ < 0 ? 0 : current + 1);
      break;
    case Key::kHome:
      Select(0);
      break;
    case Key::kEnd:
      Select(last);
      break;
    case Key::kPageUp:
      // First to the top of the view, then a page further.
      Select(current > top_row_ ? top_row_ : current - page);
      break;
    case Key::kPageDown:
      Select(current < bottom_visible ? bottom_visible : current + page);
      break;
    default:
      break;
  }
}

void ListControl::StandardKeyPress(char c) {
  if (static_cast<unsigned char>(c) < 32) {
    typed_.clear();
    return;
  }
  typed_.push_back(c);
  if (RowCount() == 0) return;
  auto begins = [this](std::string_view row) {
    return EqualsIgnoringAsciiCase(row.substr(0, typed_.size()), typed_);
  };
  // A first character looks from the next row, a longer text from the selected one.
  const int start = typed_.size() == 1 ? selected_ + 1 : std::max(selected_, 0);
  for (int step = 0; step < RowCount(); ++step) {
    const int index = (std::max(start, 0) + step) % RowCount();
    if (begins(Row(index))) {
      Select(index);
      return;
    }
  }
}

}  // namespace quorrel
