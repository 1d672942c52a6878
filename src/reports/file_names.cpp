#include "reports/file_names.h"

#include <cstdio>

namespace quorrel {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string FileNameFromText(std::string_view text, std::string_view fallback) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (!IsNameCharacter(c)) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? std::string(fallback) : name;
}

std::string PrintoutFileName(std::string_view title, const SystemTime& when) {
  char time[32];
  std::snprintf(time, sizeof time, " %04d-%02d-%02d %02d-%02d-%02d.pdf", when.date.year,
                when.date.month, when.date.day, when.hour, when.minute, when.second);
  return FileNameFromText(title, "Quorrel") + time;
}

}  // namespace quorrel
