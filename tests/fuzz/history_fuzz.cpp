// History.Lst: load a file of any bytes, record names, save, and load the
// saved file again. The saved file always holds 30 lines, and loading it
// gives back the 30 rows that were saved.
//
// Input: the file's bytes, then after the first NUL byte the names to record,
// one a line, each mapped onto the characters the name entry accepts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "reports/name_entry_alphabet.h"
#include "scratch_folder.h"
#include "session/horse_history.h"
#include "support/recording_dialogs.h"

namespace quorrel::fuzz {
namespace {

constexpr int kMostNames = 40;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "History.Lst: %s\n", what);
  std::abort();
}

std::string AsTyped(std::string_view bytes) {
  std::string name;
  for (const char c : bytes.substr(0, kNameEntryLength))
    name.push_back(kNameEntryAlphabet[static_cast<uint8_t>(c) % kNameEntryAlphabet.size()]);
  return name;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace
}  // namespace quorrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorrel;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view file = input.substr(0, nul);
  const std::string& folder = fuzz::ScratchFolder("history");
  const std::string path = folder + "/History.Lst";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(file.data(), static_cast<std::streamsize>(file.size()));

  testing::RecordingDialogs dialogs;
  HorseHistory history(dialogs);
  history.LoadHorseHistory(folder);
  if (nul != std::string_view::npos) {
    std::string_view names = input.substr(nul + 1);
    for (int n = 0; n < fuzz::kMostNames && !names.empty(); ++n) {
      const std::size_t end = names.find('\n');
      const std::string name = fuzz::AsTyped(names.substr(0, end));
      if (!name.empty()) history.RecordViewedHorse(name);
      names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    }
  }
  history.SaveHorseHistory(folder);

  const std::string saved = fuzz::ReadWhole(path);
  std::size_t line_feeds = 0;
  for (const char c : saved) line_feeds += c == '\n';
  fuzz::Check(line_feeds == HorseHistory::kRows, "the saved file does not hold 30 lines");
  fuzz::Check(saved.size() >= 2 && saved.substr(saved.size() - 2) == "\r\n",
              "the saved file does not end with CR LF");
  HorseHistory reloaded(dialogs);
  reloaded.LoadHorseHistory(folder);
  for (int k = 0; k < HorseHistory::kRows; ++k)
    fuzz::Check(reloaded.Row(k) == history.Row(k), "a saved row reads back otherwise");
  return 0;
}
