/*
 * Hands a target to an opener program and turns that program's end into an event-loop signal.
 * Start makes a heap-allocated watch owned by its parent; its notifier fires once end_fd is
 * readable, and Ended judges the exit together with the running time.
 */
#include "gui/opener_watch.h"

#include <QSocketNotifier>
#include <optional>

namespace quorrel::gui {

void OpenerWatch::Start(const QString& program, const std::string& target, QObject* parent,
                        DocumentOpener::OpenFailed failed) {
  std::optional<WatchedProgram> started = StartWatchedProgram(program.toStdString(), {target});
  if (!started) {
    if (failed) failed(OpenFailure::kNoProgram);
    return;
  }
  if (started->end_fd < 0) return;  // not watched: it runs, and is taken as opened
  new OpenerWatch(*started, parent, std::move(failed));
}

OpenerWatch::OpenerWatch(WatchedProgram program, QObject* parent, DocumentOpener::OpenFailed failed)
    : QObject(parent),
      program_(program),
      failed_(std::move(failed)),
      notifier_(new QSocketNotifier(program.end_fd, QSocketNotifier::Read, this)) {
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Ended(); });
}

OpenerWatch::~OpenerWatch() {
  notifier_->setEnabled(false);
  StopWatching(program_);
}

void OpenerWatch::Ended() {
  // A descriptor that stays readable would fire again, so the notifier is silenced before the end
  // is collected.
  notifier_->setEnabled(false);
  const auto ran_for = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  const std::optional<OpenFailure> failure = OpenerFailure(CollectEnd(program_), ran_for);
  // Deletion waits for the event loop, so failed_ is still valid for the call below.
  deleteLater();
  if (failure && failed_) failed_(*failure);
}

}  // namespace quorrel::gui
