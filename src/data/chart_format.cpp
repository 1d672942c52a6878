/*
 * Translates chart records between raw bytes and structs. Each Decode picks its fields from fixed
 * offsets, and the matching Encode puts them back at the same offsets. Encode leaves the bytes it
 * has no field for as they were, so whoever builds a new record must fill those first. Figure
 * bytes stay raw in the structs until FigureValue turns them into points.
 */
#include "data/chart_format.h"

#include <algorithm>

#include "data/endian.h"

namespace quorrel {

// Byte 0 gives -120, 120 gives 0 and 240 gives 120. The bytes 241 to 255 all give 255, which lies
// above the highest real figure and so cannot be mistaken for one.
int FigureValue(uint8_t b) { return b > 240 ? kNoFigure : b - 120; }

ChartMapEntry ChartMapEntry::Decode(const uint8_t* record) {
  return {RaceKey::FromBytes(record), LoadLittleSigned32(record + 4)};
}

void ChartMapEntry::Encode(uint8_t* record) const {
  std::copy(RaceKey.bytes.begin(), RaceKey.bytes.end(), record);
  StoreLittle32(record + 4, static_cast<uint32_t>(HeaderRecord));
}

RaceHeader RaceHeader::Decode(const ChartRecord& r) {
  RaceHeader h;
  h.Distance = LoadLittle16(&r[4]);
  h.SurfaceFlags = r[6];
  h.VariantByte = r[7];
  h.FinalTime = LoadLittle16(&r[26]);
  h.Starters = r[28];
  h.ParFigure = r[29];
  return h;
}

void RaceHeader::Encode(ChartRecord& r) const {
  StoreLittle16(&r[4], Distance);
  r[6] = SurfaceFlags;
  r[7] = VariantByte;
  StoreLittle16(&r[26], FinalTime);
  r[28] = Starters;
  r[29] = ParFigure;
}

HorseLine HorseLine::Decode(const ChartRecord& r) {
  HorseLine line;
  line.RaceKey = RaceKey::FromBytes(&r[0]);
  line.PrevRaceKey = RaceKey::FromBytes(&r[4]);
  // All 32 bits are kept here; the horse's number is only the part under kLineHorseNumberMask, so
  // mask before comparing.
  line.HorseNumber = LoadLittle32(&r[8]);
  line.TrainerNumber = LoadLittle16(&r[12]);
  line.JockeyNumber = LoadLittle16(&r[14]);
  line.FinishPos = r[26];
  line.BeatenQuarters = r[27];
  line.FigureA = r[28];
  line.FigureB = r[29];
  line.FigureC = r[30];
  line.RaceFigure = r[31];
  return line;
}

void HorseLine::Encode(ChartRecord& r) const {
  std::copy(RaceKey.bytes.begin(), RaceKey.bytes.end(), &r[0]);
  std::copy(PrevRaceKey.bytes.begin(), PrevRaceKey.bytes.end(), &r[4]);
  StoreLittle32(&r[8], HorseNumber);
  StoreLittle16(&r[12], TrainerNumber);
  StoreLittle16(&r[14], JockeyNumber);
  r[26] = FinishPos;
  r[27] = BeatenQuarters;
  r[28] = FigureA;
  r[29] = FigureB;
  r[30] = FigureC;
  r[31] = RaceFigure;
}

RaceTrailer RaceTrailer::Decode(const ChartRecord& r) {
  RaceTrailer t;
  std::copy(&r[8], &r[16], t.ConditionsBlock.begin());
  return t;
}

void RaceTrailer::Encode(ChartRecord& r) const {
  std::copy(ConditionsBlock.begin(), ConditionsBlock.end(), &r[8]);
}

}  // namespace quorrel
