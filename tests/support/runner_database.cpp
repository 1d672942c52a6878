/*
 * Fills a DatabaseWriter with one horse's twelve races and the fields around them, and returns it
 * unwritten, so that each test chooses where the files go. Race days are counted back from kToday,
 * which keeps the gaps between races fixed. A starter's place in its race's list gives its finish
 * unless finish_pos says otherwise, so the order inside the braces matters.
 */
#include "support/runner_database.h"

#include "support/fixture_database.h"

namespace quorrel::testing {

const DayNumber kToday = static_cast<DayNumber>(DateToDay({2018, 11, 28}));

namespace {

WriterStarter Runner(uint16_t trainer, uint16_t jockey, uint8_t beaten = 0) {
  // RUNNER's starts are all made here, which keeps its horse number at 1.
  return Starter(1, trainer, jockey, beaten);
}

}  // namespace

DatabaseWriter RunnerDatabase() {
  DatabaseWriter w;
  w.AddTrainer({1, "OLD BARN"});
  w.AddTrainer({2, "NEW BARN"});
  w.AddJockey({1, "ROSE ALICE"});
  w.AddJockey({2, "STONE BOB"});
  w.AddHorse({1, "RUNNER", 33 | 0x80});
  w.AddHorse({2, "UNRACED", 36, 1, 0});
  // Horse 3 becomes FILLER A and horse 20 FILLER R.
  for (int h = 3; h <= 20; ++h) w.AddHorse({h, "FILLER " + std::string(1, char('A' + h - 3))});

  WriterStarter win = Runner(0x8002, 1);  // a flag bit above the trainer number
  win.figure_a = 124;
  win.figure_b = 128;
  WriterRace r1 = Race(kToday - 95, 39, 7, {win, Starter(3, 1, 1, 9), Starter(4, 1, 1, 20)});
  r1.distance = 1760;
  r1.surface_flags = 0x01;
  r1.variant_byte = 113;
  r1.final_time = 7234;
  r1.par_figure = 160;
  r1.conditions = {0x09};
  w.AddRace(r1);

  WriterStarter fourth = Runner(2, 2, 22);
  fourth.race_figure = 135;
  WriterRace r2 = Race(kToday - 124, 2, 3, {Starter(3), Starter(4), Starter(5), fourth});
  r2.surface_flags = 0x08;
  r2.par_figure = 140;
  r2.conditions = {0x00, 0x00, 100, 0x00};
  w.AddRace(r2);

  // Trainer 1 here and trainer 2 in the next race, 59 days later, make the change of trainer.
  WriterStarter unplaced = Runner(1, 1, 255);
  unplaced.finish_pos = 0;
  unplaced.race_figure = 255;
  WriterRace r3 = Race(kToday - 183, 46, 1, {Starter(5), unplaced});
  r3.distance = 1540;
  r3.surface_flags = 0x02;
  r3.par_figure = 140;
  w.AddRace(r3);

  // k = 4 falls 193 days before kToday and k = 12 falls 273 days before it, so track 1, race 1
  // never repeats on a day.
  for (int k = 4; k <= 12; ++k) {
    WriterStarter second = Runner(1, 1, 4);
    if (k == 4) second.race_figure = 40;  // 20 points below the graph's base
    WriterRace r =
        Race(static_cast<DayNumber>(kToday - 183 - 10 * (k - 3)), 1, 1, {Starter(6), second});
    r.par_figure = 160;
    w.AddRace(r);
  }
  // The card of RUNNER's Aqueduct race: a 16-horse sprint before it, a
  // two-horse race after it.
  std::vector<WriterStarter> field;
  // Horse 5 wins with 0 and horse 20 is last with 15. Horse 1 is left out, or it would gain a
  // thirteenth race.
  for (int h = 5; h <= 20; ++h) field.push_back(Starter(h, 1, 2, static_cast<uint8_t>(h - 5)));
  WriterRace before = Race(kToday - 124, 2, 2, field);
  before.distance = 1100;
  before.final_time = 5912;
  w.AddRace(before);
  w.AddRace(Race(kToday - 124, 2, 4, {Starter(7), Starter(8)}));
  return w;
}

}  // namespace quorrel::testing
