// Writes the seed corpus of every fuzz target into FOLDER/TARGET/, from the
// project's own writers, so that the seeds follow the formats as they change.
//
//   write_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "database_input.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace {

using quorrel::DatabaseWriter;
namespace fuzz = quorrel::fuzz;
namespace testing = quorrel::testing;

void WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

// Both sections of every file and a list of each kind of person.
DatabaseWriter TwoSectionDatabase() {
  DatabaseWriter w;
  w.AddTrainer({1, "HOLLOWAY MARGARET"});
  w.AddTrainer({2, "KWAN LI", 2});
  w.AddJockey({1, "O'DWYER-FINCH P"});
  w.AddJockey({2, "SILVA ANA", 2});
  w.AddHorse({1, "ZIPPY LADY", 0x80 | 40, 1, 1});
  w.AddHorse({2, "ARCTIC DAWN", 10, 2, 2, 2});
  w.AddHorse({3, "BLUE MOON", 20, 1, 2});
  w.AddRace(testing::Race(16000, 39, 1, {testing::Starter(1), testing::Starter(3, 1, 2)}));
  w.AddRace(testing::Race(16000, 39, 2, {testing::Starter(2, 2, 2), testing::Starter(1)}));
  w.AddRace(testing::Race(16390, 5, 1, {testing::Starter(2, 2, 2), testing::Starter(3)}, 2));
  return w;
}

void WriteDatabaseSeed(const std::filesystem::path& folder, const std::string& name,
                       DatabaseWriter writer, uint16_t today) {
  testing::TempFolder data;
  writer.Write(data.Path());
  WriteSeed(folder, name, fuzz::JoinDatabase(today, data.Path()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  WriteDatabaseSeed(root / "database", "runner", testing::RunnerDatabase(), testing::kToday);
  WriteDatabaseSeed(root / "database", "two-sections", TwoSectionDatabase(), 16402);

  std::string full;
  for (int k = 0; k < 30; ++k) full += "HORSE " + std::to_string(k) + "\r\n";
  WriteSeed(root / "history", "full", full);
  WriteSeed(root / "history", "short-lf",
            std::string("RUNNER\nUNRACED\n") + '\0' + "RUNNER\nNEW ONE");
  WriteSeed(
      root / "history", "long-lines",
      std::string(40, 'L') + "\r\n\r\n@@@@@@@@@@@@@@@@@@@@\r\nA\rB\r\n" + '\0' + "ZIPPY LADY");
  return 0;
}
