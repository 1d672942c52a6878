/*
 * Converts a 32-byte horse index record to and from named fields, with the multi-byte numbers
 * little-endian and the race key copied byte for byte.
 */
#include "data/horse_format.h"

#include <algorithm>

#include "data/endian.h"

namespace quorrel {

HorseIndexRecord HorseIndexRecord::Decode(const HorseRecord& r) {
  HorseIndexRecord h;
  std::copy(r.begin(), r.begin() + 16, h.PackedName.begin());
  h.HorseNumber = LoadLittleSigned32(&r[16]);
  h.LastRaceKey = RaceKey::FromBytes(&r[20]);
  h.TrainerNumber = LoadLittle16(&r[24]);
  h.JockeyNumber = LoadLittle16(&r[26]);
  h.BirthByte = r[31];
  return h;
}

// Bytes 28-30 are not written, so they keep whatever the caller's buffer held.
void HorseIndexRecord::Encode(HorseRecord& r) const {
  std::copy(PackedName.begin(), PackedName.end(), r.begin());
  StoreLittle32(&r[16], static_cast<uint32_t>(HorseNumber));
  std::copy(LastRaceKey.bytes.begin(), LastRaceKey.bytes.end(), &r[20]);
  StoreLittle16(&r[24], TrainerNumber);
  StoreLittle16(&r[26], JockeyNumber);
  r[31] = BirthByte;
}

}  // namespace quorrel
