#pragma once

// Byte layout of the horse files, shared by the reader, the writer and the tests.
//
// HORSE.IDX, 32-byte records. Record 0: bytes 0-3 Section1Count, 4-7
// Section2Count (signed 32-bit little-endian). Records 1.. are
// HorseIndexRecord, each section sorted on its own by the decoded 24-character
// name:
//   0-15  PackedName (24 characters decoded from bytes 0-14; byte 15 unused)
//   16-19 HorseNumber (signed 32-bit; index into HORSE.MAP)
//   20-23 LastRaceKey (FF FF FF FF for none)
//   24-25 TrainerNumber (low 15 bits), 26-27 JockeyNumber (low 14 bits)
//   31    BirthByte: bits 0-6 foaling year - 1980, bit 7 a marker (the
//         horse page's header reads bits 0-5 only)
// HORSE.MAP, 4-byte records: record n holds the HORSE.IDX record of horse
// number n (signed 32-bit); 0 or below means no such horse.

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/race_key.h"

namespace quorrel {

inline constexpr std::size_t kHorseIndexRecordSize = 32;
inline constexpr std::size_t kHorseMapRecordSize = 4;
inline constexpr int32_t kMaxHorseRecords = 524287;
inline constexpr int32_t kHorseNumberLimit = 524288;
inline constexpr int kHorseNameLength = 24;
// The bits of a HorseIndexRecord's HorseNumber that readers needing only the
// number use.
inline constexpr uint32_t kHorseRecordNumberMask = 0xFFFFFF;

using HorseRecord = std::array<uint8_t, kHorseIndexRecordSize>;
using PackedHorseName = std::array<uint8_t, 16>;

struct HorseIndexRecord {
  PackedHorseName PackedName{};
  int32_t HorseNumber = 0;
  quorrel::RaceKey LastRaceKey;
  uint16_t TrainerNumber = 0;
  uint16_t JockeyNumber = 0;
  uint8_t BirthByte = 0;

  static HorseIndexRecord Decode(const HorseRecord& record);
  void Encode(HorseRecord& record) const;
};

}  // namespace quorrel
