#pragma once

// The surroundings of a launcher under test: a temporary profile folder, a
// desktop folder, a private folder for the instance lock, and a folder where
// the recording program (standing in for the started programs) writes down
// that it ran.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtWidgets/QApplication>
#include <csignal>
#include <cstdlib>
#include <string>

namespace quorrel::testing {

class LauncherSurroundings {
 public:
  LauncherSurroundings() {
    for (const QString& folder : {Profile(), Desktop(), Records(), Runtime(), Bin()})
      QDir().mkpath(folder);
    qputenv("XDG_RUNTIME_DIR", Runtime().toLocal8Bit().constData());
    qputenv("QUORREL_RUN_RECORDS", Records().toLocal8Bit().constData());
  }

  QString Path(const QString& below) const { return folder_.path() + "/" + below; }
  QString Profile() const { return Path("profile"); }
  QString Home() const { return Profile() + "/Brindlewick/Quorrel"; }
  QString Desktop() const { return Path("Desktop"); }
  QString Records() const { return Path("records"); }
  QString Runtime() const { return Path("run"); }
  QString Bin() const { return Path("bin"); }

  static std::string Text(const QString& text) { return text.toStdString(); }

  // Places the recording program at `path` (a link to it), with the
  // folders above.
  static void PlaceProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(QFile::link(RECORDING_PROGRAM, path));
  }

  QStringList DesktopEntries() const {
    return QDir(Desktop()).entryList({"*.desktop"}, QDir::Files, QDir::Name);
  }
  QString DesktopEntry(const QString& name) const {
    QFile file(Desktop() + "/" + name + ".desktop");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // desktop-file-validate has nothing to say about any entry in `folder`.
  static void ValidateDesktopEntries(const QString& folder) {
    for (const QString& name : QDir(folder).entryList({"*.desktop"}, QDir::Files)) {
      QProcess validate;
      validate.setProcessChannelMode(QProcess::MergedChannels);
      validate.start(DESKTOP_FILE_VALIDATE, {folder + "/" + name});
      QVERIFY(validate.waitForFinished());
      QCOMPARE(QString::fromUtf8(validate.readAll()), QString());
      QCOMPARE(validate.exitCode(), 0);
    }
  }
  // The records of the programs that ran, one per program.
  QStringList RecordFiles() const {
    return QDir(Records()).entryList({"*.run"}, QDir::Files, QDir::Name);
  }
  // What the starts of `program` added to its starts file: "started PID",
  // then "locked PID" or "refused PID" of each that tried for the lock.
  QStringList StartLines(const QString& program) const {
    QFile file(Records() + "/" + program + ".starts");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Ends the starts of `program` that still hold a lock.
  void EndStartedPrograms(const QString& program) const {
    for (const QString& line : StartLines(program))
      if (line.startsWith("locked ")) ::kill(line.section(' ', 1).toInt(), SIGTERM);
  }

 private:
  QTemporaryDir folder_;
};

// Watches for message boxes while a launcher runs, as a person at the screen
// would: reads each one's text and presses OK on the first `answered` ones,
// leaving the others open.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(int answered = 1000) : answered_(answered) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  const QStringList& Texts() const { return texts_; }

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->property("read").toBool()) return;
    box->setProperty("read", true);
    texts_ << box->text();
    if (texts_.size() <= answered_) QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }

  int answered_;
  QStringList texts_;
  QTimer timer_;
};

}  // namespace quorrel::testing
