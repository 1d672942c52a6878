/*
 * Composes the start-up notice as 24 strings and copies it to the report page. The array index is
 * the page row, so element 0 stays blank and is not copied. Two double-lined boxes, one for the
 * symbol notes and one for the contact lines, stand above the date of the last chart.
 */
#include "reports/startup_notice.h"

#include "data/text_helpers.h"
#include "reports/report_settings.h"

namespace quorrel {
namespace {

constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kDouble = '\xCD', kVertical = '\xBA', kSingle = '\xC4';

// The row's width is the sum of its parts, with nothing padded or cut: margins of 9 and 9 around a
// 62-character box give 80.
std::string BoxLine(int left, const std::string& inside, int right) {
  return std::string(static_cast<std::size_t>(left), ' ') + inside +
         std::string(static_cast<std::size_t>(right), ' ');
}

std::string Edge(char first, char last) { return first + std::string(60, kDouble) + last; }
// The text must be exactly 60 characters, or the right border no longer lines up with the corners
// Edge draws.
std::string Framed(const std::string& sixty) { return kVertical + sixty + kVertical; }

}  // namespace

std::array<std::string, 24> StartupNotice(const std::string& last_chart_date_text) {
  const std::string blank(80, ' ');
  std::array<std::string, 24> lines;
  lines.fill(blank);
  lines[2] = BoxLine(8, Edge(kTopLeft, kTopRight), 9);
  lines[3] = BoxLine(8, Framed("  * IMPORTANT SYMBOL ADJUSTMENT FOR OFF/SYNTHETIC TRACKS *  "), 9);
  lines[4] = BoxLine(8, Framed("  " + std::string(56, kSingle) + "  "), 9);
  lines[5] =
      BoxLine(8, Framed("  The \".\" (period/dot) denotes sloppy/muddy dirt surfaces.  "), 9);
  lines[6] =
      BoxLine(8, Framed("  The \"'\" (apostrophe) denotes figures on artificial dirt.  "), 9);
  lines[7] = lines[4];
  lines[8] = BoxLine(8, Framed("     Please use care not to confuse these new symbols.      "), 9);
  lines[9] = BoxLine(8, Edge(kBottomLeft, kBottomRight), 9);
  lines[12] = BoxLine(9, Edge(kTopLeft, kTopRight), 9);
  // The five contact lines take rows 13 to 17, so the bottom edge must follow on row 18.
  for (int i = 0; i < 5; ++i)
    lines[13 + i] = BoxLine(9, Framed(FitWidth(settings::kContactLines[i], 60)), 9);
  lines[18] = BoxLine(9, Edge(kBottomLeft, kBottomRight), 9);
  lines[22] = BoxLine(20, "updated through :  " + last_chart_date_text, 25);
  return lines;
}

void CopyNoticeToPage(const std::array<std::string, 24>& notice, ReportPage& page) {
  // SetRow also sets each row's length, which PutReportText would leave as it was.
  for (int r = 1; r <= 23; ++r) page.SetRow(r, notice[static_cast<std::size_t>(r)]);
  page.SetRow(24, "");
}

}  // namespace quorrel
