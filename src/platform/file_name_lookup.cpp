#include "platform/file_name_lookup.h"

#include <filesystem>
#include <system_error>

#include "platform/ascii_case.h"

namespace quorrel {

std::string FindDataFile(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::string exact = folder + name;
  std::error_code error;
  if (fs::exists(exact, error)) return exact;

  std::string best;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (EqualsIgnoringAsciiCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? exact : folder + best;
}

}  // namespace quorrel
