// The main window on the largest demo database: a typed name's Enter until
// the report screen has repainted the new report.
//
//   gui_bench --database DIR [--scale PERCENT] [benchmark options]
//
// Runs under Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise,
// on a screen of 2560 by 1600 there, which holds every window at every
// step. --scale starts the window at that step (100, 125, ... 200) from its
// settings file, as a person's kept choice does.
// DIR is found or written as data_bench does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench_database.h"
#include "data/text_helpers.h"
#include "gui/main_window.h"
#include "gui/name_entry.h"
#include "gui/qt_desk.h"
#include "gui/report_screen.h"
#include "platform/profile_path.h"
#include "session/main_session.h"

namespace quorrel {
namespace {

constexpr int kChainRaces = 30;
constexpr std::size_t kHorses = 16;

std::string g_folder;
int g_scale = 100;
// The session's resources and printouts go to a scratch folder of this run;
// its desktop folder does not exist, so no entry is placed.
QTemporaryDir g_scratch;

std::string Scratch(const char* name) { return g_scratch.filePath(name).toStdString(); }

struct Window {
  gui::QtDesk desk;
  std::unique_ptr<MainSession> session;
  std::unique_ptr<gui::MainWindow> window;
  std::vector<std::string> names;
};

std::unique_ptr<Window> OpenWindow() {
  auto w = std::make_unique<Window>();
  w->session = std::make_unique<MainSession>(SessionSetup{.data_folder = g_folder,
                                                          .resources_folder = Scratch("Resources"),
                                                          .printouts_folder = Scratch("Printouts"),
                                                          .today = BenchLastDay()},
                                             w->desk);
  const std::string settings = Scratch("Quorrel32.ini");
  QFile file(QString::fromStdString(settings));
  if (file.open(QIODevice::WriteOnly))
    file.write(QStringLiteral("[Windows]\nScale=%1\n").arg(g_scale).toLatin1());
  file.close();
  w->window = std::make_unique<gui::MainWindow>(
      *w->session, w->desk, gui::WindowSettings{"gui_bench", Scratch("no-desktop"), settings});
  w->window->show();
  QApplication::processEvents();
  Database db;  // the horses are chosen on a database of their own
  db.OpenAll(g_folder);
  const ChainHorses horses = FindChainHorses(db, kChainRaces, kHorses);
  for (const std::string& name : horses.names) w->names.push_back(TrimTrailingBlanks(name));
  return w;
}

void Send(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

std::unique_ptr<Window> g_window;  // made on first use, ended before the application

void BM_EnterToRepaintedReport(benchmark::State& state) {
  if (!g_window) g_window = OpenWindow();
  Window* w = g_window.get();
  if (w->names.empty()) {
    state.SkipWithError("no horse names");
    return;
  }
  gui::NameEntry* entry = w->window->Entry();
  state.SetLabel(std::to_string(w->window->width()) + " x " + std::to_string(w->window->height()));
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char c : w->names[next++ % w->names.size()])
      Send(entry, 0, QString(QChar::fromLatin1(c)));
    state.ResumeTiming();
    Send(entry, Qt::Key_Return, QStringLiteral("\r"));
    w->window->Glass()->viewport()->repaint();
  }
}
BENCHMARK(BM_EnterToRepaintedReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  quorrel::g_folder = quorrel::TakeOption(args, "--database");
  const std::string scale = quorrel::TakeOption(args, "--scale");
  if (!scale.empty()) quorrel::g_scale = std::atoi(scale.c_str());
  if (quorrel::g_folder.empty()) {
    std::cerr << "usage: gui_bench --database DIR [benchmark options]\n";
    return 2;
  }
  QTemporaryDir screen_folder;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString screen = screen_folder.filePath(QStringLiteral("screen.json"));
    QFile json(screen);
    if (json.open(QIODevice::WriteOnly))
      json.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 2560, "height": 1600,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    json.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit());
  }
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  const int status =
      quorrel::RunBenchmarks("gui_bench", quorrel::g_folder, args,
                             [](const std::string& folder) { quorrel::g_folder = folder; });
  quorrel::g_window.reset();
  return status;
}
