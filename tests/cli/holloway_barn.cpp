/*
 * Builds a small barn in a DatabaseWriter and returns it for the caller to write out. Race days
 * are counted back from kBarnToday and birth years from its year, so ages and days since a race
 * come out as fixed numbers.
 */
#include "cli/holloway_barn.h"

#include "support/fixture_database.h"

namespace quorrel::testing {
namespace {

// The low seven bits hold the birth year counted from 1980 and the top bit marks a colt. In 2025 a
// colt of 5 gives 2025 - 1980 - 5 = 40, stored as 168.
uint8_t Birth(int age, bool colt) {
  const int year = DayToDate(kBarnToday).year;
  return static_cast<uint8_t>((year - 1980 - age) | (colt ? 0x80 : 0));
}

// A race of jockey 7 at track 3 that the horse runs alone.
WriterRace OneStarter(DayNumber day, int race_number, int32_t horse, uint16_t trainer,
                      uint8_t finish, uint8_t figure, uint8_t surface, uint16_t distance) {
  return OneStarterRace(day, race_number, horse, trainer, 7, finish, figure, surface, distance);
}

}  // namespace

DatabaseWriter HollowayBarn() {
  DatabaseWriter writer;
  writer.AddTrainer({kBarnTrainer, "HOLLOWAY MARGARET"});
  writer.AddTrainer({6, "KWAN LI"});
  writer.AddJockey({7, "SILVA ANA"});
  writer.AddHorse({101, "ABLE", Birth(5, true)});
  writer.AddHorse({102, "MOVER", Birth(2, false)});
  writer.AddHorse({103, "UNRACED", Birth(3, true), kBarnTrainer, 0});
  writer.AddHorse({104, "OLD WIN", Birth(2, true)});
  const DayNumber today = kBarnToday;
  writer.AddRace(OneStarter(today - 10, 1, 101, kBarnTrainer, 1, 150, 0, 1320));
  writer.AddRace(OneStarter(today - 100, 1, 101, kBarnTrainer, 3, 255, 0, 1320));
  writer.AddRace(OneStarter(today - 89, 2, 102, kBarnTrainer, 2, 140, 1, 1760));
  writer.AddRace(OneStarter(today - 300, 2, 102, 6, 1, 120, 0, 1320));
  writer.AddRace(OneStarter(today - 90, 3, 104, kBarnTrainer, 1, 120, 1, 1320));
  return writer;
}

}  // namespace quorrel::testing
