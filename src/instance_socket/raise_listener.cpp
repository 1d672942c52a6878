#include "instance_socket/raise_listener.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "instance_socket/peer_user.h"
#include "platform/runtime_folder.h"

namespace quorrel {
namespace {

// A peer that has not sent its word by then is let go.
constexpr int kPeerTimeoutMs = 2000;
constexpr qint64 kWordLength = sizeof(kRaiseWord) - 1;

}  // namespace

std::string InstanceSocketPath(const std::string& name) { return RuntimeFilePath(name, ".socket"); }

RaiseListener::RaiseListener(const std::string& instance_name, std::function<void()> raise)
    : name_(instance_name), raise_(std::move(raise)), server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, &RaiseListener::Accept);
}

RaiseListener::~RaiseListener() = default;  // the server closes and removes its socket

bool RaiseListener::Listen() {
  if (server_->isListening()) return true;
  std::string why;
  try {
    const QString path = QFile::decodeName(InstanceSocketPath(name_).c_str());
    // This copy holds the instance lock, so a socket found there was left by
    // a copy that ended without closing it.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(path)) return true;
    why = server_->errorString().toStdString();
  } catch (const std::exception& error) {
    why = error.what();
  }
  std::cerr << QCoreApplication::applicationName().toStdString()
            << ": a second start cannot bring this window forward: " << why << "\n";
  return false;
}

void RaiseListener::ListenAfterFirstPaint(QWidget& window) {
  window_ = &window;
  window.installEventFilter(this);
}

bool RaiseListener::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint) {
    window_->removeEventFilter(this);
    window_ = nullptr;
    // After the paint has reached the screen.
    QTimer::singleShot(0, this, [this] { Listen(); });
  }
  return false;
}

void RaiseListener::Accept() {
  while (QLocalSocket* peer = server_->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!PeerIsThisUser(*peer)) {
      peer->abort();
      continue;
    }
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { Read(*peer); });
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
    Read(*peer);
  }
}

void RaiseListener::Read(QLocalSocket& peer) {
  if (peer.bytesAvailable() < kWordLength) return;
  const bool word = peer.read(kWordLength) == QByteArray(kRaiseWord, kWordLength);
  peer.abort();
  if (word) raise_();
}

void BringToFront(QWidget& window) {
  // A window already closed stays closed.
  if (!window.isVisible()) return;
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &window) {
    modal->raise();
    modal->activateWindow();
  }
}

}  // namespace quorrel
