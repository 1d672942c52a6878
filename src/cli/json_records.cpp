#include "cli/json_records.h"

#include <iostream>

#include "cli/global_options.h"
#include "data/packed_name.h"
#include "data/text_helpers.h"
#include "data/track_condition.h"
#include "data/track_table.h"
#include "reports/angle_page.h"
#include "reports/combination_record.h"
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
  return MarginRecorded(beaten_quarters) ? Json(beaten_quarters / 4.0) : Json();
}

Json Track(int code) {
  return {{"code", code},
          {"abbreviation", TrackAbbrev(code)},
          {"name", TrimTrailingBlanks(TrackName(code))}};
}

// Par plus a figure on the 0-60 scale, as the pages plot it: a missing figure
// (or par) counts as its byte value 255 there, as on the page.
int FigureOnPage(int par, uint8_t figure) { return Scale60(par + FigureValue(figure)); }

// The page's day counts: 16-bit differences of day numbers.
uint16_t DaysBetween(DayNumber later, DayNumber earlier) {
  return static_cast<uint16_t>(later - earlier);
}

// A race as every output names it: its day, track and number; null for none.
Json RaceOfKey(const RaceKey& key) {
  if (key.IsNone()) return Json();
  const RaceWordParts word = DecodeRaceWord(key.Word());
  return {{"date", IsoDateText(key.Day())},
          {"track", Track(word.track)},
          {"race_number", word.race_number}};
}

// The horse's place in the race a key names (its finish bits); null for none.
Json PlaceOfKey(const RaceKey& key) {
  return key.IsNone() ? Json() : Json(DecodeRaceWord(key.Word()).finish_position);
}

Json Person(const PersonFile& persons, uint16_t field) {
  const uint16_t number = field & persons.Parameters().number_mask;
  const std::string name = persons.NameByNumber(number);
  const bool named = number != 0 && persons.ReadMap(number) != 0;
  return {{"number", number}, {"name", named ? Json(TrimTrailingBlanks(name)) : Json()}};
}

const char* SurfaceName(uint8_t flags) {
  constexpr const char* kSurfaces[4] = {"dirt", "turf", "artificial", "inner turf"};
  return kSurfaces[flags & 3];
}

Json Distance(uint16_t yards) {
  // Rounded half up to tenths, as the pages print it.
  return {{"yards", yards}, {"furlongs", FurlongTenths(yards) / 10.0}};
}

// The race itself: what its header and trailer hold.
Json RaceFields(const RaceKey& key, const RaceHeader& header, const RaceTrailer& trailer) {
  const uint8_t flags = header.SurfaceFlags;
  Json race = RaceOfKey(key);
  race.update(Json{
      {"distance", Distance(header.Distance)},
      {"surface", SurfaceName(flags)},
      {"condition", TrimTrailingBlanks(TrackConditionText(flags & 1, (flags >> 2) & 7))},
      {"marked", (flags & 0x20) != 0},
      {"variant_quarters", header.Variant()},
      {"final_time", {{"hundredths", header.FinalTime}, {"text", FinalTimeText(header.FinalTime)}}},
      {"starters", header.Starters},
      {"par_figure", Figure(header.ParFigure)},
      {"race_type", TrimTrailingBlanks(RaceTypeText(trailer.ConditionsBlock))}});
  return race;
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
          {"previous_race", RaceOfKey(line.PrevRaceKey)},
          {"previous_place", PlaceOfKey(line.PrevRaceKey)}};
}

// The horse's own fields; `age` as the page at hand shows it.
Json HorseFields(Database& db, const HorseIndexRecord& horse, int age) {
  const std::string age_and_mark = AgeAndMarkText(age, horse.BirthByte);
  return {{"name", TrimTrailingBlanks(DecodePackedName(horse.PackedName, kHorseNameLength))},
          {"number", horse.HorseNumber & kHorseRecordNumberMask},
          {"foaling_year", 1980 + (horse.BirthByte & kFoalingYearBits)},
          {"age", age},
          {"mark", age_and_mark.substr(age_and_mark.size() - 1)},
          {"trainer", Person(db.trainers, horse.TrainerNumber)},
          {"jockey", Person(db.jockeys, horse.JockeyNumber)},
          {"last_race", RaceOfKey(horse.LastRaceKey)},
          {"last_place", PlaceOfKey(horse.LastRaceKey)}};
}

// The name of the horse of a line's horse number; null when it maps to no horse.
Json HorseNameOfNumber(Database& db, uint32_t number) {
  const int32_t record = db.horses.ReadHorseMap(number);
  if (record <= 0) return Json();
  HorseRecord bytes;
  db.horses.ReadHorseIndex(record, bytes);
  const HorseIndexRecord horse = HorseIndexRecord::Decode(bytes);
  return TrimTrailingBlanks(DecodePackedName(horse.PackedName, kHorseNameLength));
}

// The race a horse line belongs to: the line, its header record h (the line
// less its finish position) and the trailer after the starters.
struct LineRace {
  HorseLine line;
  int64_t h;
  RaceHeader header;
  RaceTrailer trailer;
};

LineRace ReadLineRace(const Database& db, int64_t n) {
  const HorseLine line = HorseLine::Decode(Chart(db, n));
  const int64_t h = n - line.RaceKey.FinishBits();
  const RaceHeader header = RaceHeader::Decode(Chart(db, h));
  return {line, h, header, RaceTrailer::Decode(Chart(db, h + header.Starters + 1))};
}

// A race of a horse seen from its line: the race and the horse's part in it.
Json HorseRace(Database& db, int32_t n) {
  const auto [line, h, header, trailer] = ReadLineRace(db, n);
  Json race = RaceFields(line.RaceKey, header, trailer);
  race.update(LineFields(db, line));
  Json scaled;
  const int par = FigureValue(header.ParFigure);
  for (const auto& [name, b] : {std::pair{"race", line.RaceFigure},
                                {"a", line.FigureA},
                                {"b", line.FigureB},
                                {"c", line.FigureC}})
    scaled[name] = FigureOnPage(par, b);
  race["figures_on_page"] = std::move(scaled);
  // The horse page's winning margin: 60 lengths when the second's is not recorded.
  race["winning_margin_lengths"] = Json();
  if ((line.FinishPos & 31) == 1 && header.Starters > 1) {
    const uint8_t second = HorseLine::Decode(Chart(db, n + 1)).BeatenQuarters;
    race["winning_margin_lengths"] = WinningQuarters(second) / 4.0;
  }
  return race;
}

}  // namespace

Json HorseJson(Database& db, const LoadedData& loaded, int32_t record,
               const std::vector<RaceKey>& keys, const std::vector<int32_t>& lines) {
  HorseRecord bytes;
  db.horses.ReadHorseIndex(record, bytes);
  const HorseIndexRecord horse = HorseIndexRecord::Decode(bytes);
  Json json = HorseFields(db, horse,
                          HorseAge(loaded.TodayYear, horse.BirthByte, kHorsePageFoalingYearBits));
  json["days_since_last_race"] = horse.LastRaceKey.IsNone()
                                     ? Json()
                                     : Json(DaysBetween(loaded.TodayDay, horse.LastRaceKey.Day()));
  Json races = Json::array();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Json race = HorseRace(db, lines[k]);
    const bool has_previous = k + 1 < keys.size() && !keys[k + 1].IsNone();
    race["days_since_previous_race"] =
        has_previous ? Json(DaysBetween(keys[k].Day(), keys[k + 1].Day())) : Json();
    races.push_back(std::move(race));
  }
  json["races"] = std::move(races);
  return json;
}

Json RaceChartJson(Database& db, int32_t line) {
  const auto [found, h, header, trailer] = ReadLineRace(db, line);
  Json json = RaceFields(found.RaceKey, header, trailer);
  const int par = FigureValue(header.ParFigure);
  const int year = DayToDate(found.RaceKey.Day()).year;
  Json starters = Json::array();
  for (int p = 1; p <= header.Starters; ++p) {
    const HorseLine starter = HorseLine::Decode(Chart(db, h + p));
    Json entry;
    const uint32_t number = starter.HorseNumber & kLineHorseNumberMask;
    const int32_t record = db.horses.ReadHorseMap(number);
    entry["horse"] = {{"number", number}, {"name", Json()}, {"age", Json()}, {"mark", Json()}};
    if (record > 0) {
      HorseRecord bytes;
      db.horses.ReadHorseIndex(record, bytes);
      const HorseIndexRecord horse = HorseIndexRecord::Decode(bytes);
      // The chart's age: as of the race's year, from all seven foaling-year bits.
      const Json fields = HorseFields(db, horse, HorseAge(year, horse.BirthByte));
      for (const char* field : {"name", "age", "mark"}) entry["horse"][field] = fields[field];
    }
    entry.update(LineFields(db, starter));
    entry["figure_on_page"] = FigureOnPage(par, starter.RaceFigure);
    // The chart shows the second's margin on the winner's row, "-" when not recorded.
    entry["winning_margin_lengths"] = Json();
    if (p == 1 && header.Starters > 1)
      entry["winning_margin_lengths"] = Lengths(HorseLine::Decode(Chart(db, h + 2)).BeatenQuarters);
    starters.push_back(std::move(entry));
  }
  json["lines"] = std::move(starters);
  return json;
}

Json PersonJson(Database& db, const LoadedData& loaded, PersonKind kind, uint16_t number,
                const std::vector<uint32_t>& horse_ids,
                const std::optional<ComboRecord>& person_record) {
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
    // The combination rows' age: as of today, from all seven bits, in a byte.
    horses.push_back(HorseFields(db, horse, HorseAge(loaded.TodayYear, horse.BirthByte) & 0xFF));
  }
  json["horses"] = std::move(horses);
  json["record"] = person_record ? RecordJson(*person_record) : Json();
  return json;
}

Json AngleTableJson(Database& db, PersonKind kind, uint16_t number, const AngleChoice& choice,
                    const AngleTable& table, DayNumber today) {
  Json json;
  json["kind"] = kind == PersonKind::kTrainer ? "trainer" : "jockey";
  json.update(Person(db.Persons(kind), number));
  json["today"] = IsoDateText(today);
  json["track"] = choice.track ? Track(*choice.track) : Json();
  const PersonKind other =
      kind == PersonKind::kTrainer ? PersonKind::kJockey : PersonKind::kTrainer;
  json["with"] = choice.other_person ? Person(db.Persons(other), *choice.other_person) : Json();
  Json angles = Json::array();
  for (const Angle angle : ShownAngles(choice)) {
    const RecordTally& t = table[angle];
    const auto percent = [&t](int part) {
      return t.starts == 0 ? Json() : Json(RoundedPercent(part, t.starts));
    };
    const std::optional<long> figure = AverageFigure(t);
    angles.push_back({{"angle", AngleWord(angle)},
                      {"starts", t.starts},
                      {"wins", t.wins},
                      {"win_percent", percent(t.wins)},
                      {"top3_percent", percent(t.top_three)},
                      {"average_figure", figure ? Json(*figure) : Json()}});
  }
  json["angles"] = std::move(angles);
  return json;
}

Json RecordJson(const ComboRecord& record) {
  const auto tally = [](const RecordTally& t) {
    const auto percent = [&t](int part) {
      return t.starts == 0 ? Json() : Json(RoundedPercent(part, t.starts));
    };
    const std::optional<long> figure = AverageFigure(t);
    return Json{{"starts", t.starts},
                {"wins", t.wins},
                {"win_percent", percent(t.wins)},
                {"top_three", t.top_three},
                {"top_three_percent", percent(t.top_three)},
                {"figure", figure ? Json(*figure) : Json()}};
  };
  return {
      {"all", tally(record.all)}, {"recent", tally(record.recent)}, {"recent_days", kRecentDays}};
}

Json RaceListJson(Database& db, DayNumber day, int track, const std::vector<RaceListRow>& rows) {
  Json races = Json::array();
  for (const RaceListRow& row : rows) {
    const auto [first, h, header, trailer] = ReadLineRace(db, row.first_line);
    Json race = RaceFields(first.RaceKey, header, trailer);
    // The list's winner: the starter placed first by its printed finish, else the first line.
    HorseLine winner = first;
    for (int p = 1; p <= header.Starters; ++p) {
      const HorseLine line = HorseLine::Decode(Chart(db, h + p));
      if ((line.FinishPos & 31) != 1) continue;
      winner = line;
      break;
    }
    const uint32_t number = winner.HorseNumber & kLineHorseNumberMask;
    race["winner"] = {{"number", number}, {"name", HorseNameOfNumber(db, number)}};
    races.push_back(std::move(race));
  }
  return {{"date", IsoDateText(day)}, {"track", Track(track)}, {"races", std::move(races)}};
}

void PrintJson(const Json& body) {
  // The shape's version stands first in every output.
  Json json = {{"format", kJsonFormat}};
  json.update(body);
  std::cout << json.dump(2) << '\n';
}

Json RaceDaysJson(const std::vector<RaceDay>& days) {
  Json json = Json::array();
  for (const RaceDay& day : days) {
    Json tracks = Json::array();
    for (const int code : TrackCodesOfDay(day)) tracks.push_back(Track(code));
    json.push_back({{"date", IsoDateText(day.day)}, {"tracks", std::move(tracks)}});
  }
  return json;
}

}  // namespace quorrel
