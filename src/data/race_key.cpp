/*
 * Packs track, race number and finish position into a 16-bit word, and joins that word to a day
 * number as a sortable four-byte key.
 */
#include "data/race_key.h"

#include "data/track_table.h"

namespace quorrel {

// Track 65, binary 1000001, becomes 0000011: the top bit moves to the bottom and the others go up
// one place.
int EncodeTrackBits(int track) {
  track &= 0x7F;
  return ((track << 1) & 0x7E) | (track >> 6);
}

RaceWordParts DecodeRaceWord(RaceWord w) {
  return {DecodeTrackBits(w >> 9), (w >> 5) & 15, w & 31};
}

// Values too large for their field are cut, not refused: race number 17 is stored as 1.
RaceWord MakeRaceWord(int track, int race_number, int finish_position) {
  return static_cast<RaceWord>((EncodeTrackBits(track) << 9) | ((race_number & 15) << 5) |
                               (finish_position & 31));
}

std::string FormatRaceRef(RaceWord w) {
  const RaceWordParts parts = DecodeRaceWord(w);
  std::string race = std::to_string(parts.race_number);
  std::string finish = std::to_string(parts.finish_position);
  // The decoded numbers are at most 15 and 31, so neither padding length can go below zero.
  return std::string(2 - race.size(), ' ') + race + TrackAbbrev(parts.track) + finish +
         std::string(2 - finish.size(), ' ');
}

RaceKey RaceKey::Make(DayNumber day, RaceWord word) {
  return {{static_cast<uint8_t>(day >> 8), static_cast<uint8_t>(day),
           static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)}};
}

RaceKey RaceKey::WithoutFinishBits() const {
  RaceKey key = *this;
  key.bytes[3] &= static_cast<uint8_t>(~kFinishBitsMask);
  return key;
}

uint32_t RaceKey::Value() const {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

}  // namespace quorrel
