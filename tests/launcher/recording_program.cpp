// Stands in for the programs the launcher starts: writes down that it ran,
// when (the monotonic clock, in milliseconds), in which folder, in a session
// of its own or not, and with which arguments, into the file named after its
// own file name in the folder $QUORREL_RUN_RECORDS, then ends.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  const char* records = std::getenv("QUORREL_RUN_RECORDS");
  if (records == nullptr || argc < 1) return 2;
  const std::string record =
      std::string(records) + "/" + std::filesystem::path(argv[0]).filename().string() + ".run";
  {
    std::ofstream out(record + ".part");
    out << "time " << now << "\n";
    out << "folder " << std::filesystem::current_path().string() << "\n";
    out << "own_session " << (::getsid(0) == ::getpid() ? 1 : 0) << "\n";
    for (int i = 1; i < argc; ++i) out << "argument " << argv[i] << "\n";
    if (!out) return 3;
  }
  // Renamed into place, so a reader sees the whole record or none.
  return std::rename((record + ".part").c_str(), record.c_str()) == 0 ? 0 : 3;
}
