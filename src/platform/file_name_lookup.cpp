#include "platform/file_name_lookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quorrel {
namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

std::string FindDataFile(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::string exact = folder + name;
  std::error_code error;
  if (fs::exists(exact, error)) return exact;

  std::string best;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? exact : folder + best;
}

}  // namespace quorrel
