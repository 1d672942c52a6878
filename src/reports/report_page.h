#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The text page every report is composed on and printed from: rows 0..63 of
// at most 127 code page 437 characters, each with its own length. Rows 1..24
// are the screen, 1..25 what the blanking fills, 1..60 what is printed.
// Writing never changes a row's length: characters written beyond it stay in
// the row but are not part of its text.
class ReportPage {
 public:
  static constexpr int kRows = 64;
  static constexpr int kRowCapacity = 127;
  static constexpr int kScreenRows = 24;

  // Every row empty; cursor row 0, column 0.
  void ClearReportPage();
  // Rows 1..25 become 80 blanks each; cursor row 1, column 1.
  void BlankReportPage();
  // Copies `text` into the cursor row from the cursor column, then moves the
  // cursor to column 1 of the next row.
  void AppendReportLine(std::string_view text);
  // Copies `text` into `row` from `column` (numbered from 1).
  void PutReportText(int row, int column, std::string_view text);

  // Sets a row's text and length, as the start-up notice fills the page.
  void SetRow(int row, std::string_view text);
  // The text of a row: its first `length` characters.
  std::string Row(int row) const;
  // The texts of rows 1..24, what the report screen shows of the page.
  std::vector<std::string> ScreenRows() const;
  int CursorRow() const { return cursor_row_; }

 private:
  struct PageRow {
    std::array<char, kRowCapacity> chars{};
    uint8_t length = 0;
  };
  void CopyInto(int row, int column, std::string_view text);

  std::array<PageRow, kRows> rows_{};
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};

}  // namespace quorrel
