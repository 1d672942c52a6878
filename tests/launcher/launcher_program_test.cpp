// The real Quorrel16 program, started as a person starts it, in a temporary
// profile folder whose Exec/Quorrel32 is the recording program.
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/launcher_fixture.h"
#include "launcher/run_record.h"
#include "platform/instance_lock.h"
#include "platform/running_on_64_bit.h"

namespace quorrel::launcher {
namespace {

using testing::LauncherSurroundings;
using testing::MonotonicMs;
using testing::WaitForRunRecord;

}  // namespace

class LauncherProgramTest : public QObject {
  Q_OBJECT

 private:
  std::optional<LauncherSurroundings> place_;

  // The launcher with the test's profile folder as its home, its desktop
  // folder $HOME/Desktop.
  void Start(QProcess& launcher, const QStringList& settings = {}) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : settings)
      environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    environment.remove("USERPROFILE");
    environment.insert("HOME", place_->Profile());
    environment.insert("XDG_CONFIG_HOME", place_->Path("config"));
    environment.insert("XDG_RUNTIME_DIR", place_->Runtime());
    environment.insert("QUORREL_RUN_RECORDS", place_->Records());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(QUORREL16_PROGRAM, {});
    QVERIFY(launcher.waitForStarted());
  }

  QStringList DesktopEntries() const {
    return QDir(place_->Profile() + "/Desktop").entryList({"*.desktop"}, QDir::Files, QDir::Name);
  }

 private slots:
  void init() {
    place_.emplace();
    QDir().mkpath(place_->Profile() + "/Desktop");
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
  }
  void cleanup() { place_.reset(); }

  void StartsExecQuorrel32AfterASecondEndsASecondLaterAndPlacesValidEntries() {
    QProcess launcher;
    const long long start = MonotonicMs();
    Start(launcher);
    QVERIFY(launcher.waitForFinished(10000));
    const long long end = MonotonicMs();
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);

    const auto record =
        WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Quorrel32");
    QVERIFY(record);
    QVERIFY2(record->time_ms - start >= 990, "started a second after the launcher");
    QVERIFY2(end - record->time_ms >= 900, "the launcher ended a second later");
    QVERIFY2(end - start < 6000, "the launcher ended by itself");
    QCOMPARE(QString::fromStdString(record->folder), place_->Home());
    QVERIFY(record->arguments.empty());

    // The analysis program's entry names the program beside the launcher.
    const QString sibling = QFileInfo(QUORREL16_PROGRAM).canonicalPath() + "/Quorrel32";
    const QStringList expected =
        RunningOn64BitWindows()
            ? QStringList{"Verrimoor QUORREL-32.desktop"}
            : QStringList{"Verrimoor QUORREL-16.desktop", "Verrimoor QUORREL-32.desktop"};
    QCOMPARE(DesktopEntries(), expected);
    QFile entry(place_->Profile() + "/Desktop/Verrimoor QUORREL-32.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY2(text.contains("\nExec=\"" + sibling + "\"\n"), qPrintable(text));
    QVERIFY2(text.contains("\nPath=" + QFileInfo(sibling).path() + "\n"), qPrintable(text));
    LauncherSurroundings::ValidateDesktopEntries(place_->Profile() + "/Desktop");
  }

  // A launcher that finds the lock held waits; the first one ending within
  // the two seconds lets it run as usual.
  void ALauncherWaitingForTheLockRunsOnceTheFirstHasEnded() {
    auto first = InstanceLock::TryAcquire("!Quorrel@@@");
    QVERIFY(first);
    QProcess launcher;
    Start(launcher);
    QTest::qWait(1000);
    QVERIFY(launcher.state() == QProcess::Running);
    first.reset();
    const long long released = MonotonicMs();
    QVERIFY(launcher.waitForFinished(10000));
    QCOMPARE(launcher.exitCode(), 0);

    const auto record =
        WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Quorrel32");
    QVERIFY(record);
    QVERIFY2(record->time_ms - released >= 990, "started a second after it got the lock");
    QCOMPARE(DesktopEntries().isEmpty(), false);
  }

  // Twenty launchers started within two seconds, each lasting longer than
  // the others wait for the lock, and a Quorrel32 that takes its lock only
  // after its launcher's end: one launcher starts it and ends by itself;
  // every other one, whether it gave up waiting or got the lock after the
  // first, starts nothing and waits in its one-instance message.
  void TwentyLaunchersStartedTogetherStartQuorrel32Once() {
    constexpr int kLaunchers = 20;
    std::vector<std::unique_ptr<QProcess>> launchers;
    for (int i = 0; i < kLaunchers; ++i) {
      launchers.push_back(std::make_unique<QProcess>());
      Start(*launchers.back(), {"QUORREL_RECORD_LOCK_MS=1500", "QUORREL_RECORD_HOLD_MS=25000"});
      QTest::qWait(100);
    }
    const auto ending = qScopeGuard([&] {
      for (const auto& launcher : launchers) {
        launcher->kill();
        launcher->waitForFinished();
      }
      place_->EndStartedPrograms("Quorrel32");
    });
    const auto ended = [&launchers] {
      int count = 0;
      for (const auto& launcher : launchers) count += launcher->state() == QProcess::NotRunning;
      return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended() == 1, 15000);
    // Long enough for a launcher that took the lock as the first let go of
    // it to start a second Quorrel32 and end.
    QTest::qWait(5000);
    QCOMPARE(ended(), 1);
    for (const auto& launcher : launchers)
      if (launcher->state() == QProcess::NotRunning) QCOMPARE(launcher->exitCode(), 0);
    const QStringList starts = place_->StartLines("Quorrel32");
    QCOMPARE(starts.size(), 2);
    QVERIFY2(starts.last().startsWith("locked "), qPrintable(starts.join(", ")));
  }
};

}  // namespace quorrel::launcher

QTEST_MAIN(quorrel::launcher::LauncherProgramTest)
#include "launcher_program_test.moc"
