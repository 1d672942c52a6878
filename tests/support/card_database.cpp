/*
 * Fills a database writer with five horses, a trainer, a jockey and races on two days, and returns
 * it by value with nothing written to disk yet.
 */
#include "support/card_database.h"

#include <utility>

#include "support/fixture_database.h"

namespace quorrel::testing {

DatabaseWriter CardDatabase() {
  DatabaseWriter writer;
  const std::pair<int, const char*> horses[] = {
      {1, "SEA KING"}, {2, "MAPLE"}, {3, "NO PLACE"}, {4, "RIVERBOAT QUEEN"}, {5, "LONE"}};
  for (const auto& [number, name] : horses) writer.AddHorse({.number = number, .name = name});
  writer.AddTrainer({.number = 1, .name = "ROSE ALICE"});
  writer.AddJockey({.number = 1, .name = "STONE BOB"});
  WriterRace first = Race(kCardDay, 5, 1, {Starter(1), Starter(2)});
  first.conditions[0] = 0x09;  // a maiden special weight
  writer.AddRace(first);
  // Added ahead of the race numbered 2, so the order of adding differs from the order of the
  // numbers.
  WriterRace third = Race(kCardDay, 5, 3, {Starter(3), Starter(4)});
  // The second starter listed finishes first, so starter order and finishing order differ.
  third.starters[0].finish_pos = 2;
  third.starters[1].finish_pos = 1;
  third.distance = 1760;
  third.surface_flags = 1;  // turf
  writer.AddRace(third);
  WriterRace second = Race(kCardDay, 5, 2, {Starter(5), Starter(1)}, 2);
  second.starters[0].finish_pos = 0;
  second.starters[1].finish_pos = 0;
  second.distance = 1210;
  writer.AddRace(second);
  writer.AddRace(Race(kCardDay, 2, 1, {Starter(2)}));
  writer.AddRace(Race(kOlderDay, 39, 1, {Starter(3)}));
  return writer;
}

}  // namespace quorrel::testing
