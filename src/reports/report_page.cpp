/*
 * Keeps the text page as fixed character rows with separate lengths. Reports first clear or blank
 * the page, which sets the lengths, and then write by cursor or by position; reading a row back
 * returns only the characters within its length.
 */
#include "reports/report_page.h"

#include <algorithm>

namespace quorrel {

void ReportPage::ClearReportPage() {
  // The old characters stay in the array; a length of 0 merely hides them.
  for (PageRow& row : rows_) row.length = 0;
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void ReportPage::BlankReportPage() {
  for (int r = 1; r <= 25; ++r) {
    std::fill(rows_[r].chars.begin(), rows_[r].chars.begin() + 80, ' ');
    rows_[r].length = 80;
  }
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void ReportPage::CopyInto(int row, int column, std::string_view text) {
  if (row < 0 || row >= kRows) return;
  // Column 0, where ClearReportPage leaves the cursor, is treated as column 1.
  const int start = std::max(column, 1) - 1;
  // Text is cut at the row's capacity: from column 120 at most 127 - 119 = 8 characters fit.
  const int count = std::clamp(kRowCapacity - start, 0, static_cast<int>(text.size()));
  std::copy_n(text.begin(), count, rows_[row].chars.begin() + start);
}

void ReportPage::AppendReportLine(std::string_view text) {
  CopyInto(cursor_row_, cursor_column_, text);
  cursor_row_ += 1;
  cursor_column_ = 1;
}

void ReportPage::PutReportText(int row, int column, std::string_view text) {
  CopyInto(row, column, text);
}

void ReportPage::SetRow(int row, std::string_view text) {
  if (row < 0 || row >= kRows) return;
  const std::size_t length = std::min<std::size_t>(text.size(), kRowCapacity);
  std::copy_n(text.begin(), length, rows_[row].chars.begin());
  rows_[row].length = static_cast<uint8_t>(length);
}

std::vector<std::string> ReportPage::ScreenRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= kScreenRows; ++r) rows.push_back(Row(r));
  return rows;
}

std::string ReportPage::Row(int row) const {
  if (row < 0 || row >= kRows) return {};
  return std::string(rows_[row].chars.data(), rows_[row].length);
}

}  // namespace quorrel
