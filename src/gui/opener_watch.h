#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <string>

#include "platform/watched_program.h"
#include "session/document_opener.h"

class QSocketNotifier;

namespace quorrel::gui {

// One hand-over to the platform's opener, watched from the event loop until
// the opener ends: then `failed` is told when its end says the open failed,
// and the watch deletes itself. The window goes on meanwhile. A watch is a
// child of the main window, so it goes with it; the opener is never ended,
// it outlives this program when it is still running.
class OpenerWatch : public QObject {
 public:
  // Starts `program` with `target` as its one argument. A program that
  // cannot be started tells `failed` at once.
  static void Start(const QString& program, const std::string& target, QObject* parent,
                    DocumentOpener::OpenFailed failed);
  ~OpenerWatch() override;

 private:
  OpenerWatch(WatchedProgram program, QObject* parent, DocumentOpener::OpenFailed failed);
  void Ended();

  WatchedProgram program_;
  DocumentOpener::OpenFailed failed_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  QSocketNotifier* notifier_;
};

}  // namespace quorrel::gui
