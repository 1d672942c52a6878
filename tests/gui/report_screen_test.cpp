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
  // Whatever the screen is given, it shows exactly those lines, whether it
  // appends, drops the oldest report or starts again.
  void ShowsTheLinesItIsGivenAsGlyphs() {
    QWidget window;
    gui::ReportScreen screen(&window);
    screen.resize(972, 411);
    std::vector<std::string> lines;
    const auto show = [&](const std::vector<std::string>& now, const char* step) {
      screen.Show(now, kHorseReportColours);
      QVERIFY2(screen.toPlainText() == Expected(now).join('\n'), step);
    };
    std::vector<std::string> a = Report('a'), b = Report('b'), c = Report('c');
    lines = a;
    show(lines, "first report");
    lines.insert(lines.end(), b.begin(), b.end());
    show(lines, "a report added");
    lines.erase(lines.begin(), lines.begin() + 24);
    lines.insert(lines.end(), c.begin(), c.end());
    show(lines, "the oldest report dropped");
    show(c, "cleared for a chart");
    show({}, "empty");
    show(b, "after empty");
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ReportScreenTest)
#include "report_screen_test.moc"
