#include "cli/json_records.h"

#include <cstdio>
#include <iostream>

#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "reports/figures.h"
#include "reports/horse_age.h"

namespace quorrel {
namespace {

ChartRecord Chart(const Database& db, int64_t n) {
  ChartRecord record;
  db.charts.ReadChartRecord(n, record);
  return record;
}

// A figure byte as its value in points, null for no figure.
Json Figure(uint8_t b) {
  const int value = FigureValue(b);
  return value == kNoFigure ? Json() : Json(value);
}

Json Lengths(uint8_t beaten_quarters) {
  return beaten_quarters > 240 ? Json() : Json(beaten_quarters / 4.0);
}

Json Track(int code) {
  return {{"code", code},
          {"abbreviation", TrackAbbrev(code)},
          {"name", TrimTrailingBlanks(TrackName(code))}};
}

Json Person(const PersonFile& persons, uint16_t field) {
  const uint16_t number = field & persons.Parameters().number_mask;
  const std::string name = persons.NameByNumber(number);
  const bool named = number != 0 && persons.ReadMap(number) != 0;
  return {{"number", number}, {"name", named ? Json(TrimTrailingBlanks(name)) : Json()}};
}

const char* SurfaceName(uint8_t flags) {
  constexpr const char* kSurfaces[4] = {"dirt", "turf", "artificial dirt", "turf (second kind)"};
  return kSurfaces[flags & 3];
}

Json Distance(uint16_t yards) {
  // Rounded half up to tenths, as the pages print it.
  return {{"yards", yards}, {"furlongs", ((yards * 10 + 110) / 220) / 10.0}};
}

// The race itself: what its header and trailer hold.
Json RaceFields(const RaceKey& key, const RaceHeader& header, const RaceTrailer& trailer) {
  const RaceWordParts word = DecodeRaceWord(key.Word());
  const uint8_t flags = header.SurfaceFlags;
  return {
      {"date", IsoDate(key.Day())},
      {"track", Track(word.track)},
      {"race_number", word.race_number},
      {"distance", Distance(header.Distance)},
      {"surface", SurfaceName(flags)},
      {"condition", TrimTrailingBlanks(TrackConditionText(flags & 1, (flags >> 2) & 7))},
      {"marked", (flags & 0x20) != 0},
      {"variant_quarters", header.Variant()},
      {"final_time", {{"hundredths", header.FinalTime}, {"text", FinalTimeText(header.FinalTime)}}},
      {"starters", header.Starters},
      {"par_figure", Figure(header.ParFigure)},
      {"race_type", TrimTrailingBlanks(RaceTypeText(trailer.ConditionsBlock))}};
}

// One starter's line.
Json LineFields(Database& db, const HorseLine& line) {
  const int finish = line.FinishPos & 31;
  return {{"place", line.RaceKey.FinishBits()},
          {"finish", finish == 0 || finish == 31 ? Json() : Json(finish)},
          {"beaten_lengths", Lengths(line.BeatenQuarters)},
          {"figures",
           {{"race", Figure(line.RaceFigure)},
            {"a", Figure(line.FigureA)},
            {"b", Figure(line.FigureB)},
            {"c", Figure(line.FigureC)}}},
          {"trainer", Person(db.trainers, line.TrainerNumber)},
          {"jockey", Person(db.jockeys, line.JockeyNumber)},
          {"previous_race",
           line.PrevRaceKey.IsNone() ? Json() : Json(IsoDate(line.PrevRaceKey.Day()))}};
}

Json HorseFields(Database& db, const HorseIndexRecord& horse, uint16_t year) {
  return {
      {"name", TrimTrailingBlanks(DecodePackedName(horse.PackedName, kHorseNameLength))},
      {"number", horse.HorseNumber & kHorseRecordNumberMask},
      {"foaling_year", 1980 + (horse.BirthByte & kFoalingYearBits)},
      {"age", HorseAge(year, horse.BirthByte)},
      {"mark", (horse.BirthByte & 0x80) ? "+" : "^"},
      {"trainer", Person(db.trainers, horse.TrainerNumber)},
      {"jockey", Person(db.jockeys, horse.JockeyNumber)},
      {"last_race", horse.LastRaceKey.IsNone() ? Json() : Json(IsoDate(horse.LastRaceKey.Day()))}};
}

// A race of a horse seen from its line: the race and the horse's part in it.
Json HorseRace(Database& db, int32_t n) {
  const HorseLine line = HorseLine::Decode(Chart(db, n));
  const int64_t h = n - line.RaceKey.FinishBits();
  const RaceHeader header = RaceHeader::Decode(Chart(db, h));
  const RaceTrailer trailer = RaceTrailer::Decode(Chart(db, h + header.Starters + 1));
  Json race = RaceFields(line.RaceKey, header, trailer);
  race.update(LineFields(db, line));
  // The page plots par plus each figure on its 0-60 scale.
  Json scaled;
  const int par = FigureValue(header.ParFigure);
  for (const auto& [name, b] : {std::pair{"race", line.RaceFigure},
                                {"a", line.FigureA},
                                {"b", line.FigureB},
                                {"c", line.FigureC}})
    scaled[name] = par == kNoFigure || FigureValue(b) == kNoFigure
                       ? Json()
                       : Json(Scale60(par + FigureValue(b)));
  race["figures_on_page"] = std::move(scaled);
  if ((line.FinishPos & 31) == 1 && header.Starters > 1)
    race["winning_margin_lengths"] = Lengths(HorseLine::Decode(Chart(db, n + 1)).BeatenQuarters);
  return race;
}

}  // namespace

std::string IsoDate(DayNumber day) {
  const CalendarDate date = DayToDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

Json HorseJson(Database& db, const LoadedData& loaded, int32_t record,
               const std::vector<RaceKey>& keys, const std::vector<int32_t>& lines) {
  HorseRecord bytes;
  db.horses.ReadHorseIndex(record, bytes);
  const HorseIndexRecord horse = HorseIndexRecord::Decode(bytes);
  Json json = HorseFields(db, horse, loaded.TodayYear);
  json["days_since_last_race"] =
      horse.LastRaceKey.IsNone() ? Json() : Json(loaded.TodayDay - horse.LastRaceKey.Day());
  Json races = Json::array();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Json race = HorseRace(db, lines[k]);
    const bool has_previous = k + 1 < keys.size() && !keys[k + 1].IsNone();
    race["days_since_previous_race"] =
        has_previous ? Json(keys[k].Day() - keys[k + 1].Day()) : Json();
    races.push_back(std::move(race));
  }
  json["races"] = std::move(races);
  return json;
}

Json RaceChartJson(Database& db, int32_t line) {
  const HorseLine found = HorseLine::Decode(Chart(db, line));
  const int64_t h = line - found.RaceKey.FinishBits();
  const RaceHeader header = RaceHeader::Decode(Chart(db, h));
  const RaceTrailer trailer = RaceTrailer::Decode(Chart(db, h + header.Starters + 1));
  Json json = RaceFields(found.RaceKey, header, trailer);
  Json starters = Json::array();
  for (int p = 1; p <= header.Starters; ++p) {
    const HorseLine starter = HorseLine::Decode(Chart(db, h + p));
    Json entry;
    const uint32_t number = starter.HorseNumber & kLineHorseNumberMask;
    const auto name = db.horses.HorseNameByNumber(number);
    entry["horse"] = {
        {"number", number},
        {"name",
         name ? Json(TrimTrailingBlanks(DecodePackedName(*name, kHorseNameLength))) : Json()}};
    entry.update(LineFields(db, starter));
    starters.push_back(std::move(entry));
  }
  json["lines"] = std::move(starters);
  return json;
}

Json PersonJson(Database& db, const LoadedData& loaded, PersonKind kind, uint16_t number,
                const std::vector<uint32_t>& horse_ids) {
  Json json;
  json["kind"] = kind == PersonKind::kTrainer ? "trainer" : "jockey";
  json.update(Person(db.Persons(kind), number));
  Json horses = Json::array();
  for (const uint32_t id : horse_ids) {
    const int32_t record = db.horses.ReadHorseMap(id);
    if (record <= 0) continue;
    HorseRecord bytes;
    db.horses.ReadHorseIndex(record, bytes);
    const HorseIndexRecord horse = HorseIndexRecord::Decode(bytes);
    Json entry = HorseFields(db, horse, loaded.TodayYear);
    if (!horse.LastRaceKey.IsNone()) {
      const RaceWordParts word = DecodeRaceWord(horse.LastRaceKey.Word());
      entry["last_race"] = {{"date", IsoDate(horse.LastRaceKey.Day())},
                            {"track", Track(word.track)},
                            {"race_number", word.race_number},
                            {"place", word.finish_position}};
    }
    horses.push_back(std::move(entry));
  }
  json["horses"] = std::move(horses);
  return json;
}

void PrintJson(const Json& json) { std::cout << json.dump(2) << '\n'; }

Json RaceDaysJson(const std::vector<RaceDay>& days) {
  Json json = Json::array();
  for (const RaceDay& day : days) {
    Json tracks = Json::array();
    for (int code = 0; code < kTrackCount; ++code)
      if (day.tracks.test(static_cast<std::size_t>(code))) tracks.push_back(Track(code));
    json.push_back({{"date", IsoDate(day.day)}, {"tracks", std::move(tracks)}});
  }
  return json;
}

}  // namespace quorrel
