// The instance socket between a running copy and a second start, both ends
// in this process: the kernel takes a connection and its word before the
// listener's event loop reads them.
#include "instance_socket/raise_listener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLocalSocket>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "instance_socket/raise_request.h"
#include "support/fixture_database.h"
#include "support/stale_socket.h"

namespace quorrel {
namespace {

constexpr const char* kName = "!Quorrel32@@@";

// Sends `bytes` as a second start would, then hangs up.
void Send(const QByteArray& bytes) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(InstanceSocketPath(kName)));
  QVERIFY(socket.waitForConnected(1000));
  socket.write(bytes);
  QVERIFY(socket.waitForBytesWritten(1000) || socket.bytesToWrite() == 0);
  socket.abort();
}

}  // namespace

class RaiseListenerTest : public QObject {
  Q_OBJECT

 private:
  std::optional<testing::TempFolder> runtime_;
  int raised_ = 0;

 private slots:
  void init() {
    runtime_.emplace();
    qputenv("XDG_RUNTIME_DIR", runtime_->Path().c_str());
    raised_ = 0;
  }
  void cleanup() { runtime_.reset(); }

  void EachSecondStartRaisesTheRunningCopyOnce() {
    RaiseListener listener(kName, [this] { ++raised_; });
    QVERIFY(listener.Listen());
    QVERIFY(AskRunningCopyToRaise(kName));
    QTRY_COMPARE(raised_, 1);
    QVERIFY(AskRunningCopyToRaise(kName));
    QTRY_COMPARE(raised_, 2);
    // Another instance's name reaches nobody.
    QVERIFY(!AskRunningCopyToRaise("!Quorrel@@@"));
    QTest::qWait(50);
    QCOMPARE(raised_, 2);
  }

  void WithNoCopyListeningTheSecondStartGoesOn() {
    QVERIFY(!AskRunningCopyToRaise(kName));
    QVERIFY(testing::LeaveStaleSocket(InstanceSocketPath(kName), true));
    QVERIFY(!AskRunningCopyToRaise(kName));
  }

  // The running copy holds the lock, so whatever is at the socket's place is
  // left over and gives way.
  void ALeftOverSocketOrFileDoesNotBlockTheListener() {
    const std::string path = InstanceSocketPath(kName);
    for (bool socket : {true, false}) {
      std::filesystem::remove(path);
      if (socket) {
        QVERIFY(testing::LeaveStaleSocket(path, true));
      } else {
        std::ofstream(path) << "left over";
      }
      RaiseListener listener(kName, [this] { ++raised_; });
      QVERIFY(listener.Listen());
      QVERIFY(AskRunningCopyToRaise(kName));
      QTRY_COMPARE(raised_, socket ? 1 : 2);
    }
    // Gone with the listener.
    QVERIFY(!std::filesystem::exists(path));
  }

  // A runtime folder too deep for a socket's address: the copy runs on
  // without it, and a second start finds nobody.
  void ASocketThatCannotBeMadeStopsNothing() {
    const std::string deep = runtime_->Path() + std::string(120, 'd');
    std::filesystem::create_directory(deep);
    qputenv("XDG_RUNTIME_DIR", deep.c_str());
    RaiseListener listener(kName, [this] { ++raised_; });
    QVERIFY(!listener.Listen());
    QVERIFY(!AskRunningCopyToRaise(kName));
  }

  void TheSocketIsOpenToThisUserAlone() {
    RaiseListener listener(kName, [] {});
    QVERIFY(listener.Listen());
    struct stat info {};
    QVERIFY(::stat(InstanceSocketPath(kName).c_str(), &info) == 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 077, 0u);
    QCOMPARE(info.st_uid, ::getuid());
  }

  void OnlyTheWordRaises() {
    RaiseListener listener(kName, [this] { ++raised_; });
    QVERIFY(listener.Listen());
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("rai"), QByteArray("lower\n"), QByteArray(4096, 'x')})
      Send(bytes);
    QTest::qWait(100);
    QCOMPARE(raised_, 0);
    Send("raise\n");
    QTRY_COMPARE(raised_, 1);
  }

  // The first paint is not kept waiting for the socket.
  void TheListenerStartsAfterTheWindowsFirstPaint() {
    RaiseListener listener(kName, [this] { ++raised_; });
    QWidget window;
    window.resize(200, 100);
    listener.ListenAfterFirstPaint(window);
    QTest::qWait(20);
    QVERIFY(!std::filesystem::exists(InstanceSocketPath(kName)));
    window.show();
    QTRY_VERIFY(std::filesystem::exists(InstanceSocketPath(kName)));
    QVERIFY(AskRunningCopyToRaise(kName));
    QTRY_COMPARE(raised_, 1);
  }

  void BringingForwardActivatesTheWindowOrTheModalOverIt() {
    QWidget window, other;
    window.show();
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    BringToFront(window);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QDialog modal(&window);
    modal.setModal(true);
    modal.show();
    QTRY_COMPARE(QApplication::activeWindow(), &modal);
    window.activateWindow();
    BringToFront(window);
    QTRY_COMPARE(QApplication::activeWindow(), &modal);
    modal.close();
    // A window already closed stays closed.
    window.close();
    BringToFront(window);
    QVERIFY(!window.isVisible());
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::RaiseListenerTest)
#include "raise_listener_test.moc"
