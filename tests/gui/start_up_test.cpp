#include <QDateTime>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "gui/page_printer.h"
#include "platform/instance_lock.h"
#include "platform/profile_path.h"
#include "reports/print_layout.h"
#include "reports/startup_notice.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel {
namespace {

using testing::TempFolder;

// Quorrel32 run as its own process with the profile, home and runtime
// folders of a test; its exit status and standard error.
struct Outcome {
  int status;
  QString errors;
};

Outcome RunProgram(const std::string& profile, const std::string& runtime) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("USERPROFILE", QString::fromStdString(profile));
  environment.insert("HOME", QString::fromStdString(profile));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(profile + "/.config"));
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

QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-layout", path, "-"});
  if (!pdftotext.waitForFinished(30000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void AMissingDataFolderEndsWithStatus3() {
    TempFolder profile, runtime;
    const Outcome outcome = RunProgram(profile.Path() + "empty profile", runtime.Path());
    QCOMPARE(outcome.status, 3);
    QVERIFY2(outcome.errors.contains("Brindlewick/Quorrel/Data/"), qPrintable(outcome.errors));
    QVERIFY(!std::filesystem::exists(runtime.Path() +
                                     "!Quorrel32@@@.lock"));  // before the instance test
  }

  void ASecondInstanceIsRefused() {
    TempFolder profile, runtime;
    testing::RunnerDatabase().Write(DataFolder(profile.Path() + "profile"));
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    std::optional<InstanceLock> first = InstanceLock::TryAcquire("!Quorrel32@@@");
    QVERIFY(first.has_value());
    const Outcome outcome = RunProgram(profile.Path() + "profile", runtime.Path());
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.errors.contains("Whoa!  Only one instance of Quorrel32 at a time."),
             qPrintable(outcome.errors));
    // It read the data first; it made no window and so no desktop entry.
    QVERIFY(!std::filesystem::exists(profile.Path() + "profile/Desktop"));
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

  void APrinterThatCannotBeginSaysSo() {
    TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.Path() + "missing folder/page.pdf"));
    const QString error = gui::PrintPageOn(printer, "RUNNER", std::vector<std::string>(60));
    QVERIFY2(error.contains("could not begin the page"), qPrintable(error));
  }

  void APrintoutIsNamedAfterTheTitleAndTheTime() {
    const QDateTime when(QDate(2018, 11, 28), QTime(14, 5, 9));
    QCOMPARE(gui::PrintoutFilePath("/p", "RUNNER                  ", when),
             QStringLiteral("/p/RUNNER 2018-11-28 14-05-09.pdf"));
    QCOMPARE(gui::PrintoutFilePath("/p", "", when),
             QStringLiteral("/p/Quorrel 2018-11-28 14-05-09.pdf"));
    QCOMPARE(gui::PrintoutFilePath("/p", "O'HARA/X", when),
             QStringLiteral("/p/O_HARA_X 2018-11-28 14-05-09.pdf"));
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::StartUpTest)
#include "start_up_test.moc"
