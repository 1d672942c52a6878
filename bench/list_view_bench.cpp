// The combination browser's window at its design on lists of 255, 5,000 and
// 65,534 rows (the longest list a person's horses can make): one Down key in
// the list, a check box ticked and RESET, each until the list has repainted.
//
//   list_view_bench [benchmark options]
//
// Runs under Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// The rows are made up: what costs is the length of the list, not its data.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gui/combination_dialog.h"
#include "gui/list_view.h"
#include "gui/qt_desk.h"
#include "session/combination_browser.h"

namespace quorrel {
namespace {

// `count` rows of the browser's columns, every other one a colt, each with a
// name and a partner of its own.
CombinationList MadeUpRows(int count) {
  CombinationList rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    std::string text = std::to_string(2 + i % 5);
    text.insert(0, 2 - text.size(), ' ');
    text.append(i % 2 == 0 ? "+ " : "^ ");
    text.append(("HORSE " + number).append(20, ' ').substr(0, 20)).append("  ");
    text.append(("rider " + std::to_string(i % 97)).append(16, ' ').substr(0, 16)).append("  ");
    text.append("12Jun18-3AQU  4");
    rows.push_back({text, {}, static_cast<uint32_t>(i + 1)});
  }
  return rows;
}

const CombinationList& RowsOf(int count) {
  static std::map<int, CombinationList> made;
  auto [place, fresh] = made.try_emplace(count);
  if (fresh) place->second = MadeUpRows(count);
  return place->second;
}

struct Browser {
  gui::QtDesk desk;
  gui::CombinationDialog dialog{nullptr};
  CombinationBrowser browser{desk};
};
std::unique_ptr<Browser> g_browser;  // made on first use, ended before the application

// Opens the browser on `rows` rows and runs `measure` in its modal window,
// then closes the window by its close box.
void WhileShown(int64_t rows, const std::function<void(Browser&, gui::ListView&)>& measure) {
  if (!g_browser) g_browser = std::make_unique<Browser>();
  Browser& b = *g_browser;
  b.browser.Show(PersonKind::kTrainer, "BENCH STABLE", RowsOf(static_cast<int>(rows)), 0);
  QTimer::singleShot(0, &b.dialog, [&b, &measure] {
    // A window draws only once it is exposed, which the event loop reports.
    while (b.dialog.windowHandle() == nullptr || !b.dialog.windowHandle()->isExposed())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    measure(b, *b.dialog.List());
    b.dialog.close();
  });
  b.dialog.Show(b.browser);
}

void Press(QWidget& target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&target, &release);
}

// Down from the row the browser opens on; at the last row, Home (untimed).
void BM_DownKey(benchmark::State& state) {
  WhileShown(state.range(0), [&state](Browser& b, gui::ListView& list) {
    for (auto _ : state) {
      if (b.browser.List().AtBottom()) {
        state.PauseTiming();
        Press(list, Qt::Key_Home);
        QApplication::processEvents();
        state.ResumeTiming();
      }
      Press(list, Qt::Key_Down);
      list.repaint();
    }
  });
}

// "COLTS +" ticked, which keeps every other row; RESET between (untimed).
void BM_TickAFilter(benchmark::State& state) {
  WhileShown(state.range(0), [&state](Browser& b, gui::ListView& list) {
    auto* colts = b.dialog.findChild<QCheckBox*>("ColtsBox");
    auto* reset = b.dialog.findChild<QPushButton*>("ResetButton");
    for (auto _ : state) {
      colts->click();
      list.repaint();
      state.PauseTiming();
      reset->click();
      list.repaint();
      QApplication::processEvents();
      state.ResumeTiming();
    }
  });
}

// RESET after "COLTS +", which was ticked in between (untimed).
void BM_ResetTheFilter(benchmark::State& state) {
  WhileShown(state.range(0), [&state](Browser& b, gui::ListView& list) {
    auto* colts = b.dialog.findChild<QCheckBox*>("ColtsBox");
    auto* reset = b.dialog.findChild<QPushButton*>("ResetButton");
    for (auto _ : state) {
      state.PauseTiming();
      colts->click();
      list.repaint();
      QApplication::processEvents();
      state.ResumeTiming();
      reset->click();
      list.repaint();
    }
  });
}

BENCHMARK(BM_DownKey)->Arg(255)->Arg(5000)->Arg(65534)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAFilter)->Arg(255)->Arg(5000)->Arg(65534)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetTheFilter)->Arg(255)->Arg(5000)->Arg(65534)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quorrel::g_browser.reset();
  return 0;
}
