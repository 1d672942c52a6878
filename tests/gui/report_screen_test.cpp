#include "gui/report_screen.h"

#include <QTest>

namespace quorrel {
namespace {

std::vector<std::string> Report(char mark) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 24; ++r)
    rows.push_back(std::string(1, mark) + std::to_string(r) + "\xC4\xBA");
  return rows;
}

QStringList Expected(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines)
    text.append(QString::fromStdString(line.substr(0, line.size() - 2)) + QStringLiteral("─║"));
  return text;
}

}  // namespace

class ReportScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // Whatever the screen is told, it shows exactly the lines it is given,
  // whether it appends, drops the oldest report, drops lines alone or starts
  // again.
  void ShowsTheLinesItIsGivenAsGlyphs() {
    QWidget window;
    gui::ReportScreen screen(&window);
    screen.resize(972, 411);
    screen.StartDrawing();
    // The lines as the session keeps them, and the mark of those last shown.
    std::vector<std::string> lines;
    ScreenMark now, shown;
    const auto append = [&](const std::vector<std::string>& added) {
      lines.insert(lines.end(), added.begin(), added.end());
      now.lines_held = lines.size();
    };
    const auto drop = [&](std::size_t count) {
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
      now = {now.lines_gone + count, lines.size()};
    };
    const auto show = [&](const char* step) {
      screen.Show(lines, ScreenChangeBetween(shown, now), kHorseReportColours);
      shown = now;
      QVERIFY2(screen.toPlainText() == Expected(lines).join('\n'), step);
    };
    const std::vector<std::string> a = Report('a'), b = Report('b'), c = Report('c');
    append(a);
    show("first report");
    append(b);
    show("a report added");
    drop(24);
    append(c);
    show("the oldest report dropped");
    show("nothing changed");
    drop(lines.size());
    append(c);
    show("cleared for a chart");
    drop(3);
    show("lines dropped alone");
    drop(lines.size());
    show("empty");
    append(b);
    show("after empty");
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ReportScreenTest)
#include "report_screen_test.moc"
