// One start of the main window on a database, or of a bare window of the
// same size, until its first paint; with --since, prints the milliseconds
// since the given start of the process and the peak resident memory.
//
//   gui_start [--since MICROSECONDS] [--bare | --bare-text] [--size WxH] DATA_FOLDER
//
// --bare-text puts one line of text on the bare window: what Qt's font
// set-up alone adds to any window that shows text. --size gives the bare
// window another size than the main window's designed 970 by 557 (the main
// window at a larger step).
//
// MICROSECONDS is the wall clock (microseconds since the epoch) at which the
// caller started this process. bench/time_gui.sh starts the bare window
// under map_time, which measures from outside. The main window is
// the program's own start (RunAnalysisProgram), the instance lock included,
// so it is refused while Quorrel32 runs.

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench_database.h"
#include "gui/run_analysis_program.h"

namespace {

// Ends the event loop at the window's first paint, and reports it when the
// start of the process is known.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(long long since) : since_(since) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      if (since_ != 0) Report();
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Report() const {
    const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %.1f\n", static_cast<double>(now - since_) / 1000.0,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
  }

  long long since_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  long long since = 0;
  bool bare = false;
  bool bare_text = false;
  std::string folder;
  int width = 970, height = 557;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--since") == 0 && i + 1 < argc) {
      since = std::stoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--bare") == 0) {
      bare = true;
    } else if (std::strcmp(argv[i], "--bare-text") == 0) {
      bare = bare_text = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else {
      folder = argv[i];
    }
  }
  if (!bare && folder.empty()) {
    std::fprintf(stderr,
                 "usage: gui_start [--since MICROSECONDS] [--bare | --bare-text] [--size WxH] "
                 "DATA_FOLDER\n");
    return 2;
  }
  FirstPaint first_paint(since);
  if (bare) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(width, height);
    if (bare_text) (new QLabel(QStringLiteral("initializing..."), &window))->move(10, 10);
    window.installEventFilter(&first_paint);
    window.show();
    return QApplication::exec();
  }
  // The program itself, watched until its first paint.
  if (folder.back() != '/') folder.push_back('/');
  // Resources and printouts in a scratch folder of this run; its desktop
  // folder does not exist, so no entry is placed.
  const QTemporaryDir scratch;
  const auto in_scratch = [&](const char* name) { return scratch.filePath(name).toStdString(); };
  quorrel::gui::AnalysisProgramSettings settings;
  settings.data_folder = folder;
  settings.resources_folder = in_scratch("Resources");
  settings.printouts_folder = in_scratch("Printouts");
  settings.today = quorrel::BenchLastDay();
  settings.program_path = "gui_start";
  settings.desktop_folder = in_scratch("no-desktop");
  settings.before_first_show = [&first_paint](QWidget& window) {
    window.installEventFilter(&first_paint);
  };
  return quorrel::gui::RunAnalysisProgram(argc, argv, settings);
}
