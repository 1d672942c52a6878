#include "gui/report_screen.h"

#include <QScreen>
#include <QTest>
#include <algorithm>

namespace quorrel {
namespace {

std::vector<std::string> Report(char mark, int rows_of_it = 24) {
  std::vector<std::string> rows;
  for (int r = 1; r <= rows_of_it; ++r)
    rows.push_back(std::string(1, mark) + std::to_string(r) + "\xC4\xBA");
  return rows;
}

QStringList Expected(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines)
    text.append(QString::fromStdString(line.substr(0, line.size() - 2)) + QStringLiteral("─║"));
  return text;
}

// The report screen as the window on the screen shows it.
QImage Shown(gui::ReportScreen& screen) {
  QWidget* window = screen.window();
  return window->screen()
      ->grabWindow(window->winId(), 0, 0, screen.width(), screen.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The screen of 972 by 411 pixels in cells 16 high shows 25 whole rows.
constexpr QSize kScreenSize(972, 411);
constexpr std::size_t kRowsShown = 25;

// The last rows of `lines` that the screen shows, drawn at once on a new
// screen: no more than it holds, so they stand at its top as they do at the
// end of a longer text.
QImage LastRowsDrawnAnew(const std::vector<std::string>& lines) {
  QWidget window;
  gui::ReportScreen screen(&window);
  screen.resize(kScreenSize);
  screen.SetCellHeight(16);
  screen.StartDrawing();
  const std::vector<std::string> last(
      lines.end() - static_cast<std::ptrdiff_t>(std::min(kRowsShown, lines.size())), lines.end());
  screen.Show(last, {.cleared = true}, kHorseReportColours);
  return screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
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

  // Each change, drawn onto what the screen showed before, looks as its
  // last rows drawn at once on a new screen: the view at the end, the same
  // lines at the same places. Many pages pass, so that lines which kept
  // their glyphs while they were shown give them up.
  void DrawsEachChangeAsANewScreenWould() {
    QWidget window;
    window.resize(kScreenSize);
    gui::ReportScreen screen(&window);
    screen.resize(window.size());
    screen.SetCellHeight(16);
    screen.StartDrawing();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::vector<std::string> lines;
    ScreenMark now, shown;
    struct Step {
      const char* what;
      std::size_t dropped;
      char mark;  // the lines appended, 0 for none
      int rows;
    };
    const Step steps[] = {
        {"first report", 0, 'a', 24},     {"a few lines", 0, 'b', 3},
        {"a report added", 0, 'c', 24},   {"the oldest lines dropped", 24, 'd', 24},
        {"pages later", 24, 'e', 24},     {"and later", 24, 'f', 24},
        {"a shorter report", 24, 'g', 7}, {"a longer one", 3, 'h', 40},
        {"lines dropped alone", 5, 0, 0}, {"a line", 0, 'i', 1},
    };
    for (const Step& step : steps) {
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(step.dropped));
      now.lines_gone += step.dropped;
      if (step.mark != 0) {
        const std::vector<std::string> added = Report(step.mark, step.rows);
        lines.insert(lines.end(), added.begin(), added.end());
      }
      now.lines_held = lines.size();
      screen.Show(lines, ScreenChangeBetween(shown, now), kHorseReportColours);
      shown = now;
      QCoreApplication::processEvents();
      QVERIFY2(Shown(screen) == LastRowsDrawnAnew(lines), step.what);
    }
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::ReportScreenTest)
#include "report_screen_test.moc"
