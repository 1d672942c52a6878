#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QLocalSocket>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "gui/page_printer.h"
#include "gui/qt_desk.h"
#include "gui/run_analysis_program.h"
#include "gui_fixture.h"
#include "platform/instance_lock.h"
#include "platform/profile_path.h"
#include "reports/print_layout.h"
#include "reports/startup_notice.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"
#include "support/stale_socket.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Quorrel32 run as its own process with the profile, home and runtime
// folders of a test; its exit status and standard error.
struct Outcome {
  int status;
  QString errors;
};

// The home folder is the profile unless `home` is given.
Outcome RunProgram(const std::string& profile, const std::string& runtime,
                   const std::string& home = {}) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const std::string home_folder = home.empty() ? profile : home;
  environment.insert("USERPROFILE", QString::fromStdString(profile));
  environment.insert("HOME", QString::fromStdString(home_folder));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(home_folder + "/.config"));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(QUORREL32_PROGRAM, {});
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return {-1, "did not end"};
  }
  return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

// The program run in this process, as main runs it, on the database of
// `profile` with its desktop folder; its exit status and standard error.
struct InProcess {
  int status;
  std::string errors;
};

gui::AnalysisProgramSettings SettingsOf(const std::string& profile) {
  gui::AnalysisProgramSettings settings;
  settings.data_folder = DataFolder(profile);
  settings.resources_folder = ResourcesFolder(profile);
  settings.printouts_folder = HomeFolder(profile) + "/Printouts";
  settings.today = testing::kToday;
  settings.program_path = "/opt/Quorrel Programs/Quorrel32";
  settings.desktop_folder = profile + "/Desktop";
  std::filesystem::create_directories(settings.desktop_folder);
  return settings;
}

InProcess RunHere(const gui::AnalysisProgramSettings& settings) {
  std::ostringstream errors;
  std::streambuf* const standard_error = std::cerr.rdbuf(errors.rdbuf());
  char name[] = "Quorrel32";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const int status = gui::RunAnalysisProgram(argc, argv, settings);
  std::cerr.rdbuf(standard_error);
  return {status, errors.str()};
}

bool IsListening(const std::string& path) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  return socket.waitForConnected(100);
}

QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-layout", path, "-"});
  if (!pdftotext.waitForFinished(30000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A PDF file's page size in points, as pdfinfo reads it.
QSizeF PdfPageSize(const QString& path) {
  QProcess pdfinfo;
  pdfinfo.start("pdfinfo", {path});
  if (!pdfinfo.waitForFinished(30000)) return {};
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"))
          .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
  return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())
                         : QSizeF();
}

// Each word pdftotext finds on the page: its text and its left and right
// edges in points.
struct PdfWord {
  QString text;
  double left, right;
};
QList<PdfWord> PdfWords(const QString& path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-bbox", path, "-"});
  if (!pdftotext.waitForFinished(30000)) return {};
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                     "yMax=\"[0-9.]+\">([^<]*)</word>"));
  QList<PdfWord> words;
  for (const QRegularExpressionMatch& m :
       word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())))
    words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  return words;
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // The error names the file, then says where the data belongs and how to
  // make a demo database there.
  void AMissingDataFolderEndsWithStatus3() {
    TempFolder profile, runtime;
    const Outcome outcome = RunProgram(profile.Path() + "empty profile", runtime.Path());
    QCOMPARE(outcome.status, 3);
    const QString data = QString::fromStdString(DataFolder(profile.Path() + "empty profile"));
    QCOMPARE(outcome.errors, "Quorrel32: the data could not be loaded: " + data +
                                 "CHART.MAP: No such file or directory (error 2)\n"
                                 "The racing database belongs in the data folder " +
                                 data + "; quorrel make-demo writes a demo database there.\n");
    QVERIFY(!std::filesystem::exists(runtime.Path() +
                                     "!Quorrel32@@@.lock"));  // before the instance test
  }

  void ASecondInstanceIsRefused() {
    TempFolder profile, runtime;
    testing::RunnerDatabase().Write(DataFolder(profile.Path() + "profile"));
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    std::optional<InstanceLock> first = InstanceLock::TryAcquire("!Quorrel32@@@");
    QVERIFY(first.has_value());
    bool shown = false;
    gui::AnalysisProgramSettings settings = SettingsOf(profile.Path() + "profile");
    settings.before_first_show = [&shown](QWidget&) { shown = true; };
    const InProcess outcome = RunHere(settings);
    QCOMPARE(outcome.status, gui::kRefusedStatus);
    QVERIFY2(outcome.errors == "Quorrel32: Whoa!  Only one instance of Quorrel32 at a time.\n",
             outcome.errors.c_str());
    // It read the data first; it made no window and so no desktop entry.
    QVERIFY(!shown);
    QVERIFY(std::filesystem::is_empty(settings.desktop_folder));
  }

  // The first copy here, a second start as its own process. A socket left
  // over by a killed copy stops neither.
  void ASecondStartBringsTheRunningWindowForward() {
    TempFolder profile, runtime;
    const std::string folder = profile.Path() + "profile";
    testing::RunnerDatabase().Write(DataFolder(folder));
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const std::string socket = runtime.Path() + "!Quorrel32@@@.socket";
    QVERIFY(testing::LeaveStaleSocket(socket, false));
    gui::AnalysisProgramSettings settings = SettingsOf(folder);
    Outcome second{-1, {}};
    bool came_forward = false;
    settings.before_first_show = [&](QWidget& window) {
      QTimer::singleShot(0, &window, [&] {
        const auto closing = qScopeGuard([&window] { window.close(); });
        QTRY_VERIFY(IsListening(socket));  // once the window has been painted
        QWidget other;                     // another window has the keyboard
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        second = RunProgram(folder, runtime.Path());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        came_forward = true;
      });
    };
    const InProcess first = RunHere(settings);
    QCOMPARE(second.status, gui::kRefusedStatus);
    QVERIFY2(
        second.errors.contains("Quorrel32: Whoa!  Only one instance of Quorrel32 at a time.\n"),
        qPrintable(second.errors));
    QVERIFY(came_forward);
    QCOMPARE(first.status, gui::kProgramEnded);
    QVERIFY(!std::filesystem::exists(socket));  // gone with the first copy
  }

  // Another login on the same profile has a runtime folder of its own; the
  // profile's lock turns its copy away before it can overwrite the history
  // of the first, and the first comes forward.
  void ASecondCopyOnTheProfileWithAnotherRuntimeFolderIsRefused() {
    TempFolder profile, runtime, other_runtime;
    const std::string folder = profile.Path() + "profile";
    testing::RunnerDatabase().Write(DataFolder(folder));
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    gui::AnalysisProgramSettings settings = SettingsOf(folder);
    settings.profile_lock_file = AnalysisProfileLockFile(folder);
    Outcome second{-1, {}};
    bool came_forward = false;
    settings.before_first_show = [&](QWidget& window) {
      QTimer::singleShot(0, &window, [&] {
        auto closing = qScopeGuard([&window] { window.close(); });
        QTRY_VERIFY(IsListening(runtime.Path() + "!Quorrel32@@@.socket"));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        second = RunProgram(folder, other_runtime.Path());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        came_forward = true;
        // The first copy goes on: a horse looked up, then Escape saves.
        auto* entry = window.findChild<QWidget*>("NameEdit");
        QVERIFY(entry != nullptr);
        QTest::keyClicks(entry, "RUNNER");
        QTest::keyClick(entry, Qt::Key_Return);
        QTest::keyClick(entry, Qt::Key_Escape);
        closing.dismiss();
      });
    };
    const InProcess first = RunHere(settings);
    QCOMPARE(second.status, gui::kRefusedStatus);
    QVERIFY2(second.errors == "Quorrel32: Whoa!  Only one instance of Quorrel32 at a time.\n",
             qPrintable(second.errors));
    QVERIFY(came_forward);
    QCOMPARE(first.status, gui::kProgramEnded);
    const std::string history = testing::ReadText(settings.resources_folder + "/History.Lst");
    QCOMPARE(QString::fromStdString(history.substr(0, 8)), QStringLiteral("RUNNER\r\n"));
    // The second copy's own runtime folder had no copy: the profile refused it.
    QVERIFY(InstanceLock::TryAcquireFile(other_runtime.Path() + "!Quorrel32@@@.lock"));
    QCOMPARE(std::filesystem::status(settings.profile_lock_file).permissions() &
                 std::filesystem::perms::all,
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  // A profile that cannot hold its lock is no reason to refuse the start,
  // nor to say anything; a link in the lock's place is not followed.
  void AProfileThatCannotHoldTheLockStartsAsBefore() {
    struct Case {
      const char* what;
      std::function<std::string(const std::string& home)> place;  // the lock file
    };
    const Case cases[] = {
        {"no such folder",
         [](const std::string& home) { return home + "/missing/Quorrel32.lock"; }},
        {"a folder in its place",
         [](const std::string& home) {
           std::filesystem::create_directories(home + "/Quorrel32.lock");
           return home + "/Quorrel32.lock";
         }},
        {"a link in its place",
         [](const std::string& home) {
           std::filesystem::create_symlink(home + "/elsewhere", home + "/Quorrel32.lock");
           return home + "/Quorrel32.lock";
         }},
    };
    for (const Case& c : cases) {
      TempFolder profile, runtime;
      const std::string folder = profile.Path() + "profile";
      testing::RunnerDatabase().Write(DataFolder(folder));
      qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
      gui::AnalysisProgramSettings settings = SettingsOf(folder);
      settings.profile_lock_file = c.place(HomeFolder(folder));
      bool shown = false;
      settings.before_first_show = [&shown](QWidget& window) {
        shown = true;
        QTimer::singleShot(0, &window, [&window] { window.close(); });
      };
      const InProcess outcome = RunHere(settings);
      QVERIFY2(shown, c.what);
      QCOMPARE(outcome.status, gui::kProgramEnded);
      QCOMPARE(outcome.errors, std::string());
      QVERIFY2(!std::filesystem::exists(HomeFolder(folder) + "/elsewhere"), c.what);
    }
  }

  void AStartShowsTheMainWindowAndEndsWithItsClose() {
    TempFolder profile, runtime;
    testing::RunnerDatabase().Write(DataFolder(profile.Path() + "profile"));
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    gui::AnalysisProgramSettings settings = SettingsOf(profile.Path() + "profile");
    QString caption;
    settings.before_first_show = [&caption](QWidget& window) {
      caption = window.windowTitle();
      QTimer::singleShot(0, &window, [&window] {
        QVERIFY(window.isVisible());
        window.close();
      });
    };
    const InProcess outcome = RunHere(settings);
    QCOMPARE(outcome.status, gui::kProgramEnded);
    QCOMPARE(outcome.errors, std::string());
    QCOMPARE(caption, QStringLiteral("/opt/Quorrel Programs/Quorrel32"));
    QVERIFY(std::filesystem::exists(settings.desktop_folder + "/Verrimoor QUORREL-32.desktop"));
    QVERIFY(std::filesystem::exists(settings.resources_folder + "/History.Lst"));  // saved
    // The lock went with the program.
    QVERIFY(InstanceLock::TryAcquire("!Quorrel32@@@").has_value());
  }

  // The profile folder is the whole of USERPROFILE, however long; one the
  // system cannot open files in is refused, naming it.
  void AProfileIsTakenWholeAndOneThatCannotBeUsedIsRefused() {
    TempFolder profile, runtime;
    const std::string long_profile =
        profile.Path() + std::string(120, 'a') + "/" + std::string(120, 'b') + "/profile";
    const std::string overlong = profile.Path() + std::string(NAME_MAX + 1, 'n');
    struct Case {
      std::string profile;
      QString error;
    };
    const Case cases[] = {
        {long_profile, "Quorrel32: the data could not be loaded: " +
                           QString::fromStdString(DataFolder(long_profile)) +
                           "CHART.MAP: No such file or directory (error 2)\n"},
        {overlong, "Quorrel32: the profile folder cannot be used: " +
                       QString::fromStdString(DataFolder(overlong)) + ": its name \"" +
                       QString(NAME_MAX + 1, 'n') + "\" is " + QString::number(NAME_MAX + 1) +
                       " bytes long; a name may have at most " + QString::number(NAME_MAX) + "\n"},
    };
    for (const Case& c : cases) {
      // A home folder of its own: the font configuration's reading of one
      // this long leaks, which the sanitizers take for a failure.
      const Outcome outcome = RunProgram(c.profile, runtime.Path(), profile.Path() + "home");
      QVERIFY2(outcome.status == gui::kDataErrorStatus, qPrintable(outcome.errors));
      QVERIFY2(outcome.errors.startsWith(c.error), qPrintable(outcome.errors));
    }
  }

  // A profile whose name is not UTF-8 is the program's folder byte for byte:
  // the history is read from it and written back into it.
  void AProfileNotInUtf8IsUsedByItsBytes() {
    TempFolder folder, runtime;
    const std::string profile = folder.Path() + "prof-\xe9";
    testing::RunnerDatabase().Write(DataFolder(profile));
    std::filesystem::create_directories(ResourcesFolder(profile));
    std::ofstream(ResourcesFolder(profile) + "/History.Lst") << "RUNNER\r\n";
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    gui::AnalysisProgramSettings settings = SettingsOf(profile);
    settings.settings_file = AnalysisSettingsFile(profile);
    settings.before_first_show = [](QWidget& window) {
      QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    const InProcess outcome = RunHere(settings);
    QCOMPARE(outcome.status, gui::kProgramEnded);
    QCOMPARE(outcome.errors, std::string());
    // Written back whole: the name read, then the rows that stand for none.
    const std::string history = testing::ReadText(ResourcesFolder(profile) + "/History.Lst");
    QVERIFY2(history.starts_with("RUNNER\r\n@@@@"), history.c_str());
    QCOMPARE(std::count(history.begin(), history.end(), '\n'), 30);
    QVERIFY(std::filesystem::exists(settings.desktop_folder + "/Verrimoor QUORREL-32.desktop"));
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      beside.push_back(entry.path().filename().string());
    QCOMPARE(beside, std::vector<std::string>{"prof-\xe9"});
  }

  // A desktop entry is UTF-8 text: a program in a folder whose name is not
  // UTF-8 gets none, and the error says why; the start goes on.
  void AProgramFolderNotInUtf8GetsNoDesktopEntryAndSaysWhy() {
    TempFolder profile, runtime;
    testing::RunnerDatabase().Write(DataFolder(profile.Path() + "profile"));
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    gui::AnalysisProgramSettings settings = SettingsOf(profile.Path() + "profile");
    settings.program_path = "/opt/latin1-\xe9/Quorrel32";
    QStringList errors;
    testing::AnswerModal([&errors](QWidget& box) {
      errors.append(static_cast<QMessageBox&>(box).text());
      box.close();
    });
    bool shown = false;
    settings.before_first_show = [&shown](QWidget& window) {
      shown = true;
      QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    const InProcess outcome = RunHere(settings);
    QCOMPARE(outcome.status, gui::kProgramEnded);
    QVERIFY(shown);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(
                 "the program's path is not UTF-8 text, and a desktop entry holds only UTF-8 text"),
             qPrintable(errors.first()));
    QVERIFY(std::filesystem::is_empty(settings.desktop_folder));
  }

  void ADamagedDatabaseEndsWithStatus3NamingTheFile() {
    TempFolder profile, runtime;
    const std::string data = DataFolder(profile.Path() + "profile");
    testing::RunnerDatabase().Write(data);
    std::filesystem::resize_file(data + "CHART.MAP", 3);
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const InProcess outcome = RunHere(SettingsOf(profile.Path() + "profile"));
    QCOMPARE(outcome.status, gui::kDataErrorStatus);
    QVERIFY2(outcome.errors.find("the data could not be loaded: ") != std::string::npos &&
                 outcome.errors.find("CHART.MAP") != std::string::npos,
             outcome.errors.c_str());
    // The files are there: a demo database is no answer.
    QVERIFY2(outcome.errors.find("make-demo") == std::string::npos, outcome.errors.c_str());
    QVERIFY(!std::filesystem::exists(runtime.Path() + "!Quorrel32@@@.lock"));
  }

  void APrintedPageHoldsTheTitleAndTheRowsWithBoxesAsDashes() {
    TempFolder folder;
    const std::array<std::string, 24> notice = StartupNotice("Sat 25-Aug-2018");
    std::vector<std::string> rows;
    for (int r = 1; r <= 60; ++r)
      rows.push_back(r <= 24 ? PrintedRowText(notice[r - 1]) : std::string());
    const QString path = QString::fromStdString(folder.Path() + "page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QCOMPARE(gui::PrintPageOn(printer, "RUNNER                  ", rows), QString());
    const QString text = PdfText(path);
    QVERIFY2(text.contains("RUNNER"), qPrintable(text));
    QVERIFY(!text.contains(QChar('\f') + QStringLiteral("RUNNER")));  // one page
    QStringList printed;
    for (const QString& line : text.split('\n'))
      if (!line.trimmed().isEmpty() && !line.contains("RUNNER")) printed.append(line.trimmed());
    QStringList expected;
    for (const std::string& row : rows)
      if (!QString::fromStdString(row).trimmed().isEmpty())
        expected.append(QString::fromStdString(row).simplified());
    for (QString& line : printed) line = line.simplified();
    QCOMPARE(printed, expected);
    QVERIFY(expected.first().startsWith("--------"));
  }

  // A page printed into a file is on the paper of the locale, Letter in the
  // United States and Canada and A4 elsewhere, and a row of the page's full
  // 80 columns stands whole at least 10 mm inside either edge.
  void APageIsOnTheLocalesPaperInsideItsMargins() {
    const double least_margin = 10 / 25.4 * 72;  // points
    struct Case {
      QLocale locale;
      QSizeF paper;  // points
    };
    const QSizeF letter(612, 792), a4(595.28, 841.89);
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), letter},
        {QLocale(QLocale::French, QLocale::Canada), letter},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), a4},
        {QLocale(QLocale::German, QLocale::Germany), a4},
        {QLocale(QLocale::Spanish, QLocale::Mexico), a4},
    };
    const QLocale before;
    TempFolder folder;
    std::vector<std::string> rows(60);
    rows[0] = std::string(80, 'X');
    rows[1] = "LEFT" + std::string(72, ' ') + "EDGE";
    for (const Case& c : cases) {
      QLocale::setDefault(c.locale);
      const std::string path = folder.Path() + c.locale.name().toStdString() + ".pdf";
      gui::QtDesk desk;
      const Printing::PdfPage page = desk.PageAsPdf("RUNNER", rows, false);
      QCOMPARE(page.error, std::string());
      testing::WriteBytes(path, page.bytes);
      const QString pdf = QString::fromStdString(path);
      const QSizeF paper = PdfPageSize(pdf);
      QVERIFY2(std::abs(paper.width() - c.paper.width()) < 1 &&
                   std::abs(paper.height() - c.paper.height()) < 1,
               qPrintable(c.locale.name()));
      const QList<PdfWord> words = PdfWords(pdf);
      QCOMPARE(words.size(), 4);  // the title, the row of 80 and the two ends of the other
      for (const PdfWord& word : words) {
        QVERIFY2(word.left >= least_margin - 0.5, qPrintable(c.locale.name() + " " + word.text));
        QVERIFY2(word.right <= paper.width() - least_margin + 0.5,
                 qPrintable(c.locale.name() + " " + word.text));
      }
      QCOMPARE(words[1].text, QString(80, 'X'));
      // Both rows begin at the left margin and end together.
      QVERIFY(std::abs(words[2].left - words[1].left) < 0.5);
      QVERIFY(std::abs(words[3].right - words[1].right) < 0.5);
    }
    QLocale::setDefault(before);
  }

  void APrinterThatCannotBeginSaysSo() {
    TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.Path() + "missing folder/page.pdf"));
    const QString error = gui::PrintPageOn(printer, "RUNNER", std::vector<std::string>(60));
    QCOMPARE(error, "The file \"" + printer.outputFileName() + "\" could not be written.");
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::StartUpTest)
#include "start_up_test.moc"
