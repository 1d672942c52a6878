#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/race_key.h"

namespace quorrel {

// What the main window remembers between commands: the current horse's races,
// where the arrow keys stand, the hand-over of a horse name, the current
// horse, trainer and jockey, and the figure view.
struct NavigationState {
  static constexpr int kSlots = 32;
  // The horse's races a report follows, in slots 1..kFollowedRaces.
  static constexpr int kFollowedRaces = 30;

  // Slot 0: the race last drawn by the race chart (after a horse report, the
  // horse's number and index record instead); slots 1..30: the horse's races,
  // newest first. All bytes 0 until the first horse report.
  std::array<RaceKey, kSlots> HorseRaceKeys = ZeroKeys();
  std::array<int32_t, kSlots> HorseRaceLines{};
  uint16_t HorseRaceCount = 0;
  uint16_t ChartRaceIndex = 0;
  bool BrowseHistory = true;
  uint16_t HistoryIndex = 0;
  bool HistoryFrozen = false;
  std::string PendingHorseName;  // at most 31 characters
  bool PendingNameFlag = false;
  uint32_t CurrentHorseId = 0;
  uint16_t CurrentTrainerNumber = 0;
  uint16_t CurrentJockeyNumber = 0;
  std::string LastHorseName;  // 24 characters once a horse was looked up
  int FigureViewMode = 0;     // 0..3

 private:
  static std::array<RaceKey, kSlots> ZeroKeys() {
    std::array<RaceKey, kSlots> keys;
    keys.fill(RaceKey{{0, 0, 0, 0}});
    return keys;
  }
};

}  // namespace quorrel
