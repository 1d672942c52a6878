#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace quorrel {

// The word a second start sends to the running copy.
inline constexpr char kRaiseWord[] = "raise\n";

// The socket of the instance `name`, beside its lock in the runtime folder.
std::string InstanceSocketPath(const std::string& name);

// The running copy's end of the instance socket: a local server on the
// socket of its instance that calls `raise` when a second start of the same
// user connects and sends its word. Listens only while the instance lock is
// held, so a socket left behind by a copy that was killed is stale and is
// removed first.
class RaiseListener : public QObject {
 public:
  RaiseListener(const std::string& instance_name, std::function<void()> raise);
  ~RaiseListener() override;

  // Listens from now on; false (noted on standard error) when the socket
  // cannot be made, and the program goes on without it.
  bool Listen();
  // Listens once `window` has had its first paint, so the start a person
  // sees does not wait for the socket.
  void ListenAfterFirstPaint(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Accept();
  void Read(QLocalSocket& peer);

  std::string name_;
  std::function<void()> raise_;
  QLocalServer* server_;
  QWidget* window_ = nullptr;  // until its first paint
};

// Brings `window` forward: shown again if minimised, raised and activated,
// and a modal window open over it raised above it.
void BringToFront(QWidget& window);

}  // namespace quorrel
