/*
 * Splits a fuzz input at the separator into views of the caller's bytes, and joins a day and a
 * folder's files into such an input.
 */
#include "database_input.h"

#include <fstream>
#include <iterator>

namespace quorrel::fuzz {

std::vector<std::string_view> SplitParts(std::span<const uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    // An empty input still gives one empty part, so the control part can be read without a check.
    const std::size_t end = text.find(kPartSeparator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + kPartSeparator.size();
  }
}

std::string JoinDatabase(uint16_t today, const std::string& folder) {
  // Low byte first: 16402 is 0x4012 and becomes 0x12, 0x40.
  std::string input{static_cast<char>(today & 0xFF), static_cast<char>(today >> 8)};
  for (const char* name : kDataFileNames) {
    std::ifstream file(folder + name, std::ios::binary);
    input.append(kPartSeparator);
    input.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return input;
}

}  // namespace quorrel::fuzz
