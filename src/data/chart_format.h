#pragma once

// Byte layout of the chart files, shared by the reader, the writer and the tests.
//
// CHART.MAP, 8-byte records. Record 0: bytes 0-3 Section1Count, 4-7
// Section2Count (signed 32-bit little-endian). Records 1.. are ChartMapEntry:
// bytes 0-3 RaceKey (big-endian day, big-endian race word; finish bits not
// significant), 4-7 HeaderRecord (signed 32-bit). Each section is sorted on its
// own by RaceKey; one entry per race; at most 524287 entries in all.
//
// CHART.IDX, 32-byte records. Record 0: a header, read at opening and never
// used (the writer signs bytes 0-7). A race is a RaceHeader at record h, its
// HorseLine records at h+1 .. h+Starters in finish order (record h+p holds
// the finish-position bits p), then its RaceTrailer. The races of one day and
// track follow each other in race-number order.
//
// RaceHeader:  4-5 Distance (yards), 6 SurfaceFlags, 7 Variant (byte - 120,
//              signed), 26-27 FinalTime (hundredths), 28 Starters, 29 ParFigure.
// HorseLine:   0-3 RaceKey, 4-7 PrevRaceKey, 8-11 HorseNumber (low 20 bits),
//              12-13 TrainerNumber, 14-15 JockeyNumber, 26 FinishPos,
//              27 BeatenQuarters, 28 FigureA, 29 FigureB, 30 FigureC, 31 RaceFigure.
// RaceTrailer: 8-15 ConditionsBlock.
// Every byte not named here is never read.

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/race_key.h"

namespace quorrel {

inline constexpr std::size_t kChartMapRecordSize = 8;
inline constexpr std::size_t kChartRecordSize = 32;
inline constexpr int32_t kMaxChartMapEntries = 524287;
// The bits of a HorseLine's HorseNumber that carry the horse's number.
inline constexpr uint32_t kLineHorseNumberMask = 0xFFFFF;
// Line record numbers at or above this are not found.
inline constexpr int32_t kChartLineLimit = 4194304;

using ChartRecord = std::array<uint8_t, kChartRecordSize>;

// A figure byte 0..240 stands for b - 120; 241..255 for no figure (255).
// The variant byte and the par figure hold their points + 120 too.
inline constexpr int kFigureBias = 120;
inline constexpr int kNoFigure = 255;
int FigureValue(uint8_t b);

struct ChartMapEntry {
  quorrel::RaceKey RaceKey;
  int32_t HeaderRecord = 0;

  static ChartMapEntry Decode(const uint8_t* record);
  void Encode(uint8_t* record) const;
};

struct RaceHeader {
  uint16_t Distance = 0;
  uint8_t SurfaceFlags = 0;
  uint8_t VariantByte = 120;
  uint16_t FinalTime = 0;
  uint8_t Starters = 0;
  uint8_t ParFigure = 120;

  // The variant in quarter points: the byte minus 120 as a signed 8-bit value.
  int Variant() const { return static_cast<int8_t>(static_cast<uint8_t>(VariantByte - 120)); }

  static RaceHeader Decode(const ChartRecord& record);
  void Encode(ChartRecord& record) const;
};

struct HorseLine {
  quorrel::RaceKey RaceKey;
  quorrel::RaceKey PrevRaceKey;
  uint32_t HorseNumber = 0;
  uint16_t TrainerNumber = 0;
  uint16_t JockeyNumber = 0;
  uint8_t FinishPos = 0;
  uint8_t BeatenQuarters = 0;
  uint8_t FigureA = 0;
  uint8_t FigureB = 0;
  uint8_t FigureC = 0;
  uint8_t RaceFigure = 0;

  static HorseLine Decode(const ChartRecord& record);
  void Encode(ChartRecord& record) const;
};

struct RaceTrailer {
  std::array<uint8_t, 8> ConditionsBlock{};

  static RaceTrailer Decode(const ChartRecord& record);
  void Encode(ChartRecord& record) const;
};

}  // namespace quorrel
