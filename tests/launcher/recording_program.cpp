// Stands in for the programs the launcher starts: writes down that it ran,
// when (the monotonic clock, in milliseconds), in which folder, in a session
// of its own or not, and with which arguments, into the file named after its
// own file name in the folder $QUORREL_RUN_RECORDS, then ends. Every start
// also adds its process id to NAME.starts there. With $QUORREL_RECORD_LOCK_MS
// set it stands in for the analysis program's own start as well: after
// that many milliseconds it tries for the analysis program's instance lock,
// adds "locked PID" or "refused PID" to NAME.starts, and holds the lock for
// $QUORREL_RECORD_HOLD_MS before it ends.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/product_names.h"

namespace {

// One line added whole to `file`, however many starts write at once.
void AddLine(const std::string& file, const std::string& line) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) < 0) std::perror(file.c_str());
  ::close(fd);
}

int Milliseconds(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr ? -1 : std::atoi(value);
}

}  // namespace

int main(int argc, char** argv) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  const char* records = std::getenv("QUORREL_RUN_RECORDS");
  if (records == nullptr || argc < 1) return 2;
  const std::string record =
      std::string(records) + "/" + std::filesystem::path(argv[0]).filename().string();
  const std::string pid = std::to_string(::getpid());
  AddLine(record + ".starts", "started " + pid);
  {
    std::ofstream out(record + ".run.part");
    out << "time " << now << "\n";
    out << "folder " << std::filesystem::current_path().string() << "\n";
    out << "own_session " << (::getsid(0) == ::getpid() ? 1 : 0) << "\n";
    for (int i = 1; i < argc; ++i) out << "argument " << argv[i] << "\n";
    if (!out) return 3;
  }
  // Renamed into place, so a reader sees the whole record or none.
  if (std::rename((record + ".run.part").c_str(), (record + ".run").c_str()) != 0) return 3;

  const int lock_after = Milliseconds("QUORREL_RECORD_LOCK_MS");
  if (lock_after < 0) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(lock_after));
  const std::optional<quorrel::InstanceLock> lock =
      quorrel::InstanceLock::TryAcquire(quorrel::kAnalysisInstanceName);
  AddLine(record + ".starts", (lock ? "locked " : "refused ") + pid);
  if (lock)
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds("QUORREL_RECORD_HOLD_MS")));
  return 0;
}
