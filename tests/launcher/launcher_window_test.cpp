// The launcher's windows and its run from start to end, in this process,
// with the recording program standing in for the programs it starts.
#include "launcher/launcher_window.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "gui/accessible_names.h"
#include "instance_socket/raise_listener.h"
#include "launcher/launcher_fixture.h"
#include "launcher/run_launcher.h"
#include "launcher/run_record.h"
#include "launcher/splash_window.h"
#include "platform/instance_lock.h"

namespace quorrel::launcher {
namespace {

using testing::AccessibleNameFaults;
using testing::LauncherSurroundings;
using testing::MessageBoxWatcher;
using testing::MonotonicMs;
using testing::ReadRunRecord;
using testing::WaitForRunRecord;

}  // namespace

class LauncherWindowTest : public QObject {
  Q_OBJECT

 private:
  std::optional<LauncherSurroundings> place_;
  QString start_folder_;

  LauncherSettings Settings(bool on_64_bit) const {
    return {LauncherSurroundings::Text(place_->Bin() + "/Quorrel16"),
            LauncherSurroundings::Text(place_->Profile()), on_64_bit,
            LauncherSurroundings::Text(place_->Desktop())};
  }

 private slots:
  void init() {
    start_folder_ = QDir::currentPath();
    place_.emplace();
  }
  // The launcher makes the home folder current; the next test starts afresh.
  void cleanup() {
    QDir::setCurrent(start_folder_);
    place_.reset();
  }

  void TheSplashAndTheMainWindowHaveTheirPlacesSizesAndCaptions() {
    SplashWindow splash;
    splash.ShowNow();
    QCOMPARE(splash.objectName(), QString("TSplash"));
    QCOMPARE(AccessibleNameFaults(splash), QStringList());  // heard by its caption
    QCOMPARE(splash.windowTitle(), QString("    initializing..."));
    QCOMPARE(splash.frameGeometry().topLeft(), QPoint(720, 240));
    QCOMPARE(splash.size(), QSize(336, 278));
    QVERIFY(splash.isVisible());

    QDir().mkpath(place_->Home());
    LauncherWindow window(Settings(true));
    window.ShowCentred();
    QCOMPARE(window.objectName(), QString("TMainForm"));
    QCOMPARE(AccessibleNameFaults(window), QStringList());
    QCOMPARE(window.windowTitle(), place_->Bin() + "/Quorrel16");
    QCOMPARE(window.size(), QSize(336, 278));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((window.frameGeometry().center() - screen.center()).manhattanLength() <= 1);
    QVERIFY(window.findChildren<QWidget*>().isEmpty());
  }

  void On64BitTheFirstTickStartsExecQuorrel32AndTheNextEndsTheLauncher() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    LauncherSurroundings::PlaceProgram(place_->Bin() + "/Quorrel32");
    const long long start = MonotonicMs();
    QCOMPARE(RunLauncher(Settings(true)), 0);
    const long long end = MonotonicMs();

    const auto record =
        WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Quorrel32");
    QVERIFY(record);
    QCOMPARE(place_->RecordFiles(), QStringList{"Quorrel32.run"});  // the one below the home folder
    QVERIFY2(record->time_ms - start >= 990, "started a second after the launcher");
    QVERIFY2(end - start >= 1990, "ended on the second tick");
    QVERIFY2(end - start < 4000, "ended by itself");
    QVERIFY(record->arguments.empty());
    QCOMPARE(QString::fromStdString(record->folder), place_->Home());

    QCOMPARE(place_->DesktopEntries(), QStringList{"Verrimoor QUORREL-32.desktop"});
    QVERIFY(place_->DesktopEntry("Verrimoor QUORREL-32")
                .contains("\nExec=\"" + place_->Bin() + "/Quorrel32\"\n"));
  }

  void WithoutExecQuorrel32TheProgramBesideTheLauncherIsStarted() {
    LauncherSurroundings::PlaceProgram(place_->Bin() + "/Quorrel32");
    QDir().mkpath(place_->Home());
    QCOMPARE(RunLauncher(Settings(true)), 0);
    const auto record =
        WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Quorrel32");
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->folder), place_->Home());
  }

  void On32BitBothEntriesArePlacedAndTheCompanionGetsTheDataFolder() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Code/Crandle");
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    QCOMPARE(RunLauncher(Settings(false)), 0);

    const auto record = WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Crandle");
    QVERIFY(record);
    QCOMPARE(record->arguments, std::vector<std::string>{"Data/"});
    QCOMPARE(QString::fromStdString(record->folder), place_->Home());
    QCOMPARE(place_->RecordFiles(), QStringList{"Crandle.run"});

    QCOMPARE(place_->DesktopEntries(),
             (QStringList{"Verrimoor QUORREL-16.desktop", "Verrimoor QUORREL-32.desktop"}));
    QVERIFY(place_->DesktopEntry("Verrimoor QUORREL-16")
                .contains("\nExec=\"" + place_->Bin() + "/Quorrel16\"\n"));
    QVERIFY(place_->DesktopEntry("Verrimoor QUORREL-32")
                .contains("\nExec=\"" + place_->Bin() + "/Quorrel32\"\n"));
    LauncherSurroundings::ValidateDesktopEntries(place_->Desktop());
  }

  // A desktop entry is UTF-8 text: a launcher in a folder whose name is not
  // UTF-8 places none, says why on its standard error, and starts the
  // program all the same.
  void AProgramFolderNotInUtf8PlacesNoEntriesAndSaysWhy() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Code/Crandle");
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    LauncherSettings settings = Settings(false);
    settings.own_path = LauncherSurroundings::Text(place_->Bin()) + "/latin1-\xe9/Quorrel16";
    std::ostringstream errors;
    std::streambuf* const standard_error = std::cerr.rdbuf(errors.rdbuf());
    const int status = RunLauncher(settings);
    std::cerr.rdbuf(standard_error);
    QCOMPARE(status, 0);
    QVERIFY(WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Crandle"));
    QCOMPARE(place_->DesktopEntries(), QStringList());
    for (const char* name : {"Verrimoor QUORREL-16", "Verrimoor QUORREL-32"}) {
      const std::string said = std::string("Quorrel16: the desktop entry \"") + name +
                               "\" was not written: " + LauncherSurroundings::Text(place_->Bin()) +
                               "/latin1-\xe9/" + (name[19] == '6' ? "Quorrel16" : "Quorrel32") +
                               ": the program's path is not UTF-8 text, and a desktop entry "
                               "holds only UTF-8 text";
      QVERIFY2(errors.str().find(said) != std::string::npos, errors.str().c_str());
    }
  }

  // The set-up shows the error and what to do, and places no entries; the
  // first tick shows it again and starts nothing; the next tick ends the
  // launcher as failed, with that second box still open.
  void AMissingHomeFolderShowsTheErrorStartsNothingAndEndsAsFailed() {
    LauncherSurroundings::PlaceProgram(place_->Bin() + "/Quorrel32");
    MessageBoxWatcher person(1);
    const long long start = MonotonicMs();
    QCOMPARE(RunLauncher(Settings(true)), 1);
    QVERIFY(MonotonicMs() - start < 5000);

    const QString error = place_->Home() +
                          ": No such file or directory (error 2)\n\n"
                          "Run ./run install in the source folder, or create the data folder " +
                          place_->Home() + "/Data/.";
    QCOMPARE(person.Texts(), (QStringList{error, error}));
    QVERIFY(place_->DesktopEntries().isEmpty());
    QTest::qWait(300);
    QVERIFY(place_->RecordFiles().isEmpty());
  }

  // A home folder that is there but no folder is no missing install: the
  // error alone, and the launcher still ends as failed.
  void AHomeFolderThatIsAFileShowsTheErrorAloneAndEndsAsFailed() {
    QDir().mkpath(place_->Profile() + "/Brindlewick");
    QFile file(place_->Home());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    MessageBoxWatcher person;
    QCOMPARE(RunLauncher(Settings(true)), 1);
    const QString error = place_->Home() + ": Not a directory (error 20)";
    QCOMPARE(person.Texts(), (QStringList{error, error}));
  }

  void ALauncherLockedOutForTwoSecondsShowsTheMessageAndEnds() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    const auto first = InstanceLock::TryAcquire("!Quorrel@@@");
    QVERIFY(first);
    int raised = 0;
    RaiseListener running(kLauncherInstanceName, [&raised] { ++raised; });
    QVERIFY(running.Listen());
    MessageBoxWatcher person;
    const long long start = MonotonicMs();
    QCOMPARE(RunLauncher(Settings(true)), kRefusedStatus);
    QVERIFY2(MonotonicMs() - start >= 2000, "waited two seconds for the lock");
    QTRY_COMPARE(raised, 1);  // the running launcher's window came forward

    QCOMPARE(person.Texts(), QStringList{"Whoa!  Only one instance of Quorrel16 at a time."});
    QVERIFY(place_->DesktopEntries().isEmpty());
    QTest::qWait(300);
    QVERIFY(place_->RecordFiles().isEmpty());
  }

  // A launcher before this one started Quorrel32, which runs: on 64-bit it
  // starts nothing, brings Quorrel32 forward and says what a second Quorrel32
  // would; on 32-bit the companion program is started as always.
  void ALauncherFindingQuorrel32RunningStartsNothingAndBringsItForward() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Code/Crandle");
    const auto running = InstanceLock::TryAcquire("!Quorrel32@@@");
    QVERIFY(running);
    int raised = 0;
    RaiseListener quorrel32(kAnalysisInstanceName, [&raised] { ++raised; });
    QVERIFY(quorrel32.Listen());
    {
      MessageBoxWatcher person(0);
      // While its message waits, the next launcher can have the lock.
      bool free_meanwhile = false;
      QTimer answer;
      answer.setInterval(50);
      QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->property("read").toBool()) return;
        free_meanwhile = InstanceLock::TryAcquire("!Quorrel@@@").has_value();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
      answer.start();
      QCOMPARE(RunLauncher(Settings(true)), kRefusedStatus);
      QVERIFY(free_meanwhile);
      QTRY_COMPARE(raised, 1);
      QCOMPARE(person.Texts(), QStringList{"Whoa!  Only one instance of Quorrel32 at a time."});
      QVERIFY(place_->DesktopEntries().isEmpty());
      QTest::qWait(300);
      QVERIFY(place_->RecordFiles().isEmpty());
    }
    QCOMPARE(RunLauncher(Settings(false)), 0);
    QVERIFY(WaitForRunRecord(LauncherSurroundings::Text(place_->Records()), "Crandle"));
    QCOMPARE(raised, 1);
  }

  // Quorrel32 takes its lock only once its data is in, after the launcher's
  // second tick: the launcher keeps its own lock until then, so the next
  // launcher finds Quorrel32 running.
  void TheLauncherKeepsItsLockUntilQuorrel32HoldsItsOwn() {
    LauncherSurroundings::PlaceProgram(place_->Home() + "/Exec/Quorrel32");
    qputenv("QUORREL_RECORD_LOCK_MS", "1500");
    qputenv("QUORREL_RECORD_HOLD_MS", "3000");
    const auto unset = qScopeGuard([] {
      qunsetenv("QUORREL_RECORD_LOCK_MS");
      qunsetenv("QUORREL_RECORD_HOLD_MS");
    });
    QCOMPARE(RunLauncher(Settings(true)), 0);
    QVERIFY(InstanceLock::IsHeld("!Quorrel32@@@"));
    QVERIFY(InstanceLock::TryAcquire("!Quorrel@@@"));  // and then let go of its own
    QCOMPARE(place_->StartLines("Quorrel32").size(), 2);
    QVERIFY(place_->StartLines("Quorrel32").last().startsWith("locked "));
    place_->EndStartedPrograms("Quorrel32");
  }
};

}  // namespace quorrel::launcher

QTEST_MAIN(quorrel::launcher::LauncherWindowTest)
#include "launcher_window_test.moc"
