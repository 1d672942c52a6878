/*
 * Builds small databases in memory and writes each to a scratch folder the first time a target
 * asks for it. Later calls in the same process reuse the files, so a target must leave them
 * unchanged.
 */
#include "fuzz_databases.h"

#include <array>
#include <vector>

#include "scratch_folder.h"
#include "support/fixture_database.h"
#include "support/runner_database.h"

namespace quorrel::fuzz {

DatabaseWriter TwoSectionDatabase() {
  using testing::Race;
  using testing::Starter;
  DatabaseWriter w;
  w.AddTrainer({1, "HOLLOWAY MARGARET"});
  w.AddTrainer({2, "KWAN LI", 2});
  w.AddJockey({1, "O'DWYER-FINCH P"});
  w.AddJockey({2, "SILVA ANA", 2});
  w.AddHorse({1, "ZIPPY LADY", 0x80 | 40, 1, 1});
  w.AddHorse({2, "ARCTIC DAWN", 10, 2, 2, 2});
  w.AddHorse({3, "BLUE MOON", 20, 1, 2});
  w.AddRace(Race(16000, 39, 1, {Starter(1), Starter(3, 1, 2)}));
  w.AddRace(Race(16000, 39, 2, {Starter(2, 2, 2), Starter(1)}));
  w.AddRace(Race(16390, 5, 1, {Starter(2, 2, 2), Starter(3)}, 2));
  return w;
}

DatabaseWriter BigBarnDatabase() {
  using testing::Race;
  using testing::Starter;
  constexpr int kHorses = 300;
  constexpr int kField = 10;
  DatabaseWriter w;
  w.AddTrainer({1, "BIG BARN"});
  w.AddTrainer({2, "SMALL BARN"});
  w.AddJockey({1, "BUSY RIDER"});
  w.AddJockey({2, "IDLE RIDER"});
  for (int h = 1; h <= kHorses; ++h) {
    std::string name = "HORSE ";
    // The number's base-26 digits, lowest first, keep the names distinct: 1 gives B, 26 gives AB
    // and 27 gives BB.
    for (int n = h; n > 0; n /= 26) name.push_back(static_cast<char>('A' + n % 26));
    // Foaled 2008 .. 2016, every third one with the other sex mark.
    w.AddHorse({h, name, static_cast<uint8_t>((h % 3 == 0 ? 0x80 : 0) | (28 + h % 9))});
  }
  // Races on many days and tracks, so that the sorts by track and by date
  // order something; the second barn and jockey ride one horse a race.
  for (int r = 0; r < kHorses / kField; ++r) {
    std::vector<WriterStarter> field;
    for (int s = 0; s < kField; ++s) {
      // One starter in ten goes to the second barn and jockey, which makes 30 of the 300 horses
      // and leaves 270.
      const bool small = s == 0;
      // Each horse runs once: race 0 takes horses 1 to 10, and race 29 takes 291 to 300.
      field.push_back(
          Starter(1 + r * kField + s, small ? 2 : 1, small ? 2 : 1, static_cast<uint8_t>(s)));
    }
    // Steps of 7 days wrap at 90, so race 12 is on day 16384 and race 13 back on 16301: the dates
    // do not follow the order of the races.
    w.AddRace(Race(static_cast<DayNumber>(16300 + (r * 7) % 90), 1 + r % 40, 1 + r % 9, field));
  }
  return w;
}

FixtureFolder WrittenDatabase(unsigned choice) {
  static std::array<bool, 3> written{};
  // Any number is a valid choice: 4 gives database 1.
  const std::size_t k = choice % written.size();
  const std::string& folder = ScratchFolder("database-" + std::to_string(k));
  const std::array<uint16_t, 3> today = {testing::kToday, 16402, 16402};
  if (!written[k]) {
    (k == 0   ? testing::RunnerDatabase()
     : k == 1 ? TwoSectionDatabase()
              : BigBarnDatabase())
        .Write(folder);
    // Set only after the write has returned, so a write that throws is tried again on the next
    // call.
    written[k] = true;
  }
  return {folder, today[k]};
}

}  // namespace quorrel::fuzz
