#include "writer/demo_database.h"

#include <algorithm>
#include <cmath>

#include "data/chart_format.h"
#include "data/endian.h"
#include "data/horse_format.h"
#include "data/person_format.h"
#include "writer/database_replacement.h"
#include "writer/demo_names.h"
#include "writer/demo_random.h"

namespace quorrel {
namespace {

// What one size of demo database holds.
struct Shape {
  int days;             // calendar days back from the last day, or 0 to run to race_target
  int64_t race_target;  // the exact number of races, or 0
  int tracks_lo, tracks_hi;
  int horses;  // 0: as many as the races need
  int trainers, jockeys;
  int field_lo, field_hi;
  double big_field_percent;
  int section2_days;  // the newest race days, stored in section 2 of the chart map
};

Shape ShapeOf(DemoSize size) {
  switch (size) {
    case DemoSize::kSmall:
      return {120, 0, 1, 2, 0, 150, 80, 5, 11, 4.0, 3};
    case DemoSize::kFull:
      return {730, 0, 8, 14, 0, 4000, 1500, 5, 11, 3.0, 7};
    case DemoSize::kMax:
      break;
  }
  // Every race, horse, trainer and jockey number the files address; CHART.IDX
  // then holds room for six starters a race on average.
  return {0,
          kMaxChartMapEntries,
          10,
          14,
          kMaxHorseRecords,
          kTrainerNumberMask,
          kJockeyNumberMask,
          4,
          8,
          0.5,
          7};
}

// Tracks that race most days; every other named code (1 .. 99) races now and then.
constexpr int kMajorTracks[] = {2,  5,  7,  9,  13, 15, 18, 25, 29, 31, 32,
                                33, 34, 38, 39, 43, 45, 46, 47, 61, 62, 64};
bool IsArtificialDirtTrack(int track) { return track == 28 || track == 46 || track == 60; }
bool HasInnerTurf(int track) { return track == 2 || track == 5 || track == 39; }

struct Card {
  DayNumber day;
  int track;
  int races;
};

bool IsDarkDay(DayNumber day) {
  const CalendarDate date = DayToDate(day);
  return date.month == 12 && (date.day == 24 || date.day == 25);
}

// How many tracks race on `day`: fewer early in the week.
int TrackCount(const Shape& shape, DayNumber day, DemoRandom& random) {
  const int tracks = random.Range(shape.tracks_lo, shape.tracks_hi);
  const int weekday = day % 7;  // 0 is a Wednesday: 5 and 6 are Monday and Tuesday
  return weekday == 5 || weekday == 6 ? std::max(1, tracks / 2) : tracks;
}

// `count` different track codes, highest first.
std::vector<int> ChooseTracks(int count, DemoRandom& random) {
  std::vector<int> chosen;
  while (static_cast<int>(chosen.size()) < count) {
    const int track = random.Percent(75) ? random.Pick(kMajorTracks) : random.Range(1, 99);
    if (std::find(chosen.begin(), chosen.end(), track) == chosen.end()) chosen.push_back(track);
  }
  std::sort(chosen.begin(), chosen.end(), std::greater<>());
  return chosen;
}

int CardRaces(DemoRandom& random) {
  return random.Percent(10) ? random.Range(11, 12) : random.Range(8, 10);
}

// Cuts races from the oldest cards (at the back) until `races` is `target`,
// and drops the cards left without races.
void TrimToTarget(std::vector<Card>& cards, int64_t races, int64_t target) {
  for (auto it = cards.rbegin(); races > target && it != cards.rend(); ++it) {
    const int cut = static_cast<int>(std::min<int64_t>(races - target, it->races));
    it->races -= cut;
    races -= cut;
  }
  std::erase_if(cards, [](const Card& card) { return card.races == 0; });
}

// The race cards from the last day back, in date order.
std::vector<Card> ScheduleCards(const Shape& shape, DayNumber last_day, DemoRandom& random) {
  std::vector<Card> cards;
  int64_t races = 0;
  for (int32_t day = last_day; day > 0; --day) {
    if (shape.days > 0 && last_day - day >= shape.days) break;
    if (shape.race_target > 0 && races >= shape.race_target) break;
    const auto d = static_cast<DayNumber>(day);
    if (IsDarkDay(d) && d != last_day) continue;
    for (int track : ChooseTracks(TrackCount(shape, d, random), random)) {
      cards.push_back({d, track, CardRaces(random)});
      races += cards.back().races;
    }
  }
  if (shape.race_target > 0) TrimToTarget(cards, races, shape.race_target);
  std::reverse(cards.begin(), cards.end());
  return cards;
}

// ---------------------------------------------------------------- race classes

struct RaceClass {
  std::array<uint8_t, 8> conditions{};
  int par;  // the race's reference figure, in figure points (-120 .. 120)
};

RaceClass MakeClass(DemoRandom& random) {
  constexpr int kClaimingPrices[] = {5, 6, 8, 10, 12, 16, 20, 25, 30, 40, 50, 62, 75, 100};
  constexpr int kMaidenPrices[] = {10, 15, 20, 25, 30, 40, 50, 75};
  RaceClass c;
  uint8_t b = 0;
  int value = 0;
  const uint32_t roll = random.Below(100);
  if (roll < 38) {  // claiming: "C" and the price
    value = random.Pick(kClaimingPrices);
    c.par = 30 + value * 35 / 100;
  } else if (roll < 50) {  // maiden claiming: "M" and the price
    b = 0x01;
    value = random.Pick(kMaidenPrices);
    c.par = 22 + value * 30 / 100;
  } else if (roll < 65) {  // maiden special weight
    b = 0x01 | 0x08;
    c.par = 55;
  } else if (roll < 84) {  // allowance, with its condition digit
    const int digit = random.Range(0, 3);
    b = static_cast<uint8_t>(0x08 | (digit << 5));
    c.par = 58 + 5 * digit;
  } else if (roll < 88) {  // handicap
    b = 0x10;
    c.par = 75;
  } else if (roll < 93) {  // starter race: "H" and its value
    b = 0x02;
    value = random.Pick(kClaimingPrices) / 2 + 5;
    c.par = 42;
  } else {  // stakes, with its grade
    const int grade = random.Range(0, 3);
    b = static_cast<uint8_t>(0x18 | (grade << 5));
    c.par = grade == 0 ? 80 : 100 - 5 * grade;
  }
  c.par += random.Range(-6, 6);
  c.conditions[0] = b;
  StoreLittle16(&c.conditions[2], static_cast<uint16_t>(value * 4));
  return c;
}

// -------------------------------------------------------------------- surfaces

struct CardWeather {
  int dirt_condition;
  int turf_condition;
  int dirt_variant;
  int turf_variant;
};

int Weighted(DemoRandom& random, std::initializer_list<int> weights) {
  int total = 0;
  for (int w : weights) total += w;
  int roll = static_cast<int>(random.Below(static_cast<uint32_t>(total)));
  int index = 0;
  for (int w : weights) {
    if (roll < w) return index;
    roll -= w;
    ++index;
  }
  return 0;
}

CardWeather MakeWeather(DemoRandom& random) {
  return {Weighted(random, {72, 8, 7, 6, 3, 1, 1, 2}), Weighted(random, {70, 18, 7, 4, 1}),
          random.Range(-8, 28), random.Range(-10, 20)};
}

constexpr uint16_t kSprintYards[] = {1100, 1210, 1320, 1320, 1320, 1430, 1540};
constexpr uint16_t kRouteYards[] = {1760, 1760, 1830, 1870, 1870, 1980, 2090, 2200, 2420, 2640};

void SetSurface(WriterRace& race, const CardWeather& weather, int par, DemoRandom& random) {
  const bool route = random.Percent(42);
  race.distance = route ? random.Pick(kRouteYards) : random.Pick(kSprintYards);
  const bool turf = random.Percent(route ? 30 : 12);
  int kind = 0;
  if (turf) {
    kind = HasInnerTurf(race.track) && random.Percent(25) ? 3 : 1;
  } else if (IsArtificialDirtTrack(race.track)) {
    kind = 2;
  }
  const int condition = turf ? weather.turf_condition : weather.dirt_condition;
  race.surface_flags = static_cast<uint8_t>(kind | (condition << 2));
  if (random.Percent(1)) race.surface_flags |= 0x20;
  race.variant_byte =
      static_cast<uint8_t>(kFigureBias + (turf ? weather.turf_variant : weather.dirt_variant));

  const double furlongs = race.distance / 220.0;
  double per_furlong = route ? 12.0 + (furlongs - 8) * 0.08 : 11.55 + (furlongs - 5) * 0.1;
  if (!turf && (condition == 3 || condition == 4 || condition == 6)) per_furlong += 0.15;
  if (turf && condition >= 2) per_furlong += 0.12;
  per_furlong -= (par - 60) * 0.004;
  per_furlong += random.Bell() * 0.06;
  race.final_time = static_cast<uint16_t>(std::lround(furlongs * per_furlong * 100));
}

// ---------------------------------------------------------------------- horses

struct DemoHorse {
  std::string name;
  uint8_t birth_byte = 0;
  DayNumber debut = 0;
  bool unraced = false;
  int starts_left = 0;
  int starts = 0;
  double ability = 0;
  uint16_t trainer = 0;
  uint16_t next_trainer = 0;  // after a change of barn, from start change_after on
  int change_after = -1;
  uint16_t regular_jockey = 0;
  DayNumber last_race_day = 0;
};

uint16_t SkewedPerson(DemoRandom& random, int count) {
  // Big barns and busy riders: low numbers come up far more often.
  const double u = std::pow(random.Unit(), 1.6);
  return static_cast<uint16_t>(1 + std::min(count - 1, static_cast<int>(u * count)));
}

uint8_t BirthByte(int foaling_year, DemoRandom& random) {
  const int bits = std::clamp(foaling_year - 1980, 0, 127);
  return static_cast<uint8_t>(bits | (random.Percent(30) ? 0x80 : 0));
}

// How many horses there are, how many of them never race, how many are racing
// when the database begins, and how many starts a career has on average, for
// a steady supply of starters.
struct HorseSupply {
  int horses;
  int unraced;
  int active_at_start;
  double mean_starts;
};

// The mean number of days a horse rests between two starts (see RestDays).
constexpr double kMeanRestDays = 42;
// The usual career of the database's horses when their number is free.
constexpr double kUsualCareerStarts = 12;

HorseSupply PlanSupply(const Shape& shape, int window_days, int64_t wanted_starts) {
  const double starts_per_day = static_cast<double>(wanted_starts) / window_days;
  // A margin over the steady state keeps fields full on days of many races.
  const double active = starts_per_day * kMeanRestDays * 1.2;
  HorseSupply supply;
  if (shape.horses > 0) {
    supply.horses = shape.horses;
  } else {
    const double career_days = kUsualCareerStarts * kMeanRestDays;
    supply.horses = static_cast<int>(active * (window_days + career_days) / career_days);
  }
  supply.unraced = std::max(1, supply.horses * 3 / 100);
  const int raced = supply.horses - supply.unraced;
  supply.active_at_start = std::min(raced, static_cast<int>(active));
  // In the steady state a career of c starts lasts c rests, and `active` horses
  // race at any time: raced = active * (window + career) / career.
  const double career_days =
      raced > active ? active * window_days / (raced - active) : window_days * 2.0;
  supply.mean_starts = std::max(1.0, career_days / kMeanRestDays);
  return supply;
}

std::vector<DemoHorse> MakeHorses(const Shape& shape, const HorseSupply& supply,
                                  DayNumber first_day, DayNumber last_day, DemoRandom& random,
                                  DemoNames& names) {
  const int raced = supply.horses - supply.unraced;
  std::vector<DemoHorse> horses(static_cast<std::size_t>(supply.horses));
  const int span = std::max(1, last_day - first_day - 3);
  for (int i = 0; i < supply.horses; ++i) {
    DemoHorse& horse = horses[static_cast<std::size_t>(i)];
    horse.unraced = i >= raced;
    if (horse.unraced) {
      horse.debut = last_day;
    } else if (i < supply.active_at_start) {  // already racing when the database begins
      horse.debut = static_cast<DayNumber>(
          first_day + random.Range(0, std::min(span, static_cast<int>(kMeanRestDays))));
    } else {
      horse.debut = static_cast<DayNumber>(first_day + random.Range(0, span));
    }
  }
  std::stable_sort(horses.begin(), horses.end(),
                   [](const DemoHorse& a, const DemoHorse& b) { return a.debut < b.debut; });
  for (DemoHorse& horse : horses) {
    horse.name = names.HorseName();
    const int age = horse.unraced ? 2 : Weighted(random, {40, 45, 15}) + 2;
    horse.birth_byte = BirthByte(DayToDate(horse.debut).year - age, random);
    horse.ability = 60 + random.Bell() * 15;
    horse.trainer = SkewedPerson(random, shape.trainers);
    horse.regular_jockey = SkewedPerson(random, shape.jockeys);
    if (!horse.unraced) {
      const double extra = -std::log(1 - random.Unit()) * (supply.mean_starts - 1);
      horse.starts_left = 1 + static_cast<int>(std::min(80.0, extra));
      if (random.Percent(15)) {  // claimed or moved to another barn part way
        horse.change_after = random.Range(1, std::max(1, horse.starts_left));
        horse.next_trainer = SkewedPerson(random, shape.trainers);
      }
    }
  }
  return horses;
}

// ------------------------------------------------------------------- the races

// Horses ready to run, by the day they are next ready.
class ReadyPool {
 public:
  ReadyPool(DayNumber first_day, int days) : first_day_(first_day), buckets_(days + 400) {}

  void WakeOn(DayNumber day, int32_t horse) {
    const std::size_t index = static_cast<std::size_t>(day - first_day_);
    if (index < buckets_.size()) buckets_[index].push_back(horse);
  }
  void StartDay(DayNumber day) {
    std::vector<int32_t>& bucket = buckets_[static_cast<std::size_t>(day - first_day_)];
    ready_.insert(ready_.end(), bucket.begin(), bucket.end());
    bucket.clear();
    bucket.shrink_to_fit();
    today_ = day;
  }
  // A ready horse; when none is, one that would be ready within 30 days; -1 when none.
  int32_t Take(DemoRandom& random) {
    if (ready_.empty()) {
      for (int ahead = 1; ahead <= 30 && ready_.empty(); ++ahead) {
        const std::size_t index = static_cast<std::size_t>(today_ - first_day_ + ahead);
        if (index >= buckets_.size()) break;
        std::swap(ready_, buckets_[index]);
      }
      if (ready_.empty()) return -1;
    }
    const std::size_t pick = random.Below(static_cast<uint32_t>(ready_.size()));
    const int32_t horse = ready_[pick];
    ready_[pick] = ready_.back();
    ready_.pop_back();
    return horse;
  }
  void PutBack(int32_t horse) { ready_.push_back(horse); }

 private:
  DayNumber first_day_;
  DayNumber today_ = 0;
  std::vector<std::vector<int32_t>> buckets_;
  std::vector<int32_t> ready_;
};

int RestDays(DemoRandom& random) {
  switch (Weighted(random, {60, 25, 10, 5})) {
    case 0:
      return random.Range(14, 35);
    case 1:
      return random.Percent(40) ? random.Range(7, 13) : random.Range(36, 60);
    case 2:
      return random.Range(61, 120);
    default:
      return random.Range(121, 300);
  }
}

uint8_t FigureByte(int points) {
  return static_cast<uint8_t>(kFigureBias + std::clamp(points, -kFigureBias, kFigureBias));
}

struct Entrant {
  int32_t horse;
  double performance;
};

// The trainer of a horse's start `start` (0 for its first).
uint16_t TrainerAt(const DemoHorse& horse, int start) {
  return horse.change_after >= 0 && start >= horse.change_after ? horse.next_trainer
                                                                : horse.trainer;
}

// Bits of the 16-bit fields beyond the number, set now and then as the files
// have them.
constexpr auto kTrainerFlagBit = static_cast<uint16_t>(kTrainerNumberMask + 1);
constexpr auto kJockeyFlagBit = static_cast<uint16_t>(kJockeyNumberMask + 1);
constexpr auto kJockeyFlagBits = static_cast<uint16_t>(~kJockeyNumberMask);

// The horse's regular rider, or 45 times in 100 another one; a rider already
// in the race (`riders`) is replaced up to five more times. Each attempt
// draws the 45 in 100 chance, used or not: the demo files depend on it.
uint16_t ChooseJockey(const DemoHorse& horse, const std::vector<uint16_t>& riders,
                      const Shape& shape, DemoRandom& random) {
  uint16_t jockey = horse.regular_jockey;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const bool another = random.Percent(45);
    const bool taken = std::count(riders.begin(), riders.end(), jockey) > 0;
    if (attempt == 0 ? !another : !taken) break;
    jockey = SkewedPerson(random, shape.jockeys);
  }
  return jockey;
}

// Margin and figures of the starter at `place` (0 for the winner).
void SetPerformance(WriterStarter& s, std::size_t place, double behind, int points,
                    DemoRandom& random) {
  s.beaten_quarters = static_cast<uint8_t>(std::min(240L, std::lround(behind * 2.2)));
  if (place > 0 && random.Percent(1)) s.beaten_quarters = 255;  // not recorded
  s.race_figure = random.Percent(2) ? uint8_t{255} : FigureByte(points);
  s.figure_a =
      random.Percent(1) ? uint8_t{255} : FigureByte(points + static_cast<int>(random.Bell() * 6));
  s.figure_b = FigureByte(points + static_cast<int>(random.Bell() * 5));
  s.figure_c = FigureByte(points + static_cast<int>(random.Bell() * 5));
}

// Now and then a dead heat for the win, and a last starter that did not finish.
void AddRareFinishes(WriterRace& race, DemoRandom& random) {
  if (race.starters.size() > 1 && random.Percent(0.3)) {
    race.starters[1].finish_pos = 1;
    race.starters[1].beaten_quarters = 0;
  }
  if (race.starters.size() > 3 && random.Percent(0.4)) {
    race.starters.back().finish_pos = 0;
    race.starters.back().beaten_quarters = 255;
  }
}

// Runs one race: finish order, margins, figures, trainers and jockeys.
void RunRace(WriterRace& race, std::vector<Entrant>& field, int par, std::vector<DemoHorse>& horses,
             const Shape& shape, DemoRandom& random) {
  std::sort(field.begin(), field.end(),
            [](const Entrant& a, const Entrant& b) { return a.performance > b.performance; });
  const double winner = field.front().performance;
  std::vector<uint16_t> riders;
  for (std::size_t place = 0; place < field.size(); ++place) {
    DemoHorse& horse = horses[static_cast<std::size_t>(field[place].horse - 1)];
    WriterStarter s;
    s.horse = field[place].horse;
    s.trainer = TrainerAt(horse, horse.starts);
    if (random.Percent(3)) s.trainer |= kTrainerFlagBit;
    riders.push_back(ChooseJockey(horse, riders, shape, random));
    s.jockey = riders.back();
    if (random.Percent(2)) s.jockey |= random.Percent(50) ? kJockeyFlagBit : kJockeyFlagBits;
    const int points = static_cast<int>(std::lround(field[place].performance)) - par;
    SetPerformance(s, place, winner - field[place].performance, points, random);
    race.starters.push_back(s);
    horse.starts += 1;
  }
  AddRareFinishes(race, random);
}

// When no horse is ready at all: any horse that has begun racing.
int32_t AnyRacedHorse(const std::vector<DemoHorse>& horses, DayNumber day, DemoRandom& random) {
  const auto begun = std::partition_point(horses.begin(), horses.end(), [day](const DemoHorse& h) {
    return h.debut <= day && !h.unraced;
  });
  const auto count = static_cast<uint32_t>(std::max<std::ptrdiff_t>(1, begun - horses.begin()));
  return static_cast<int32_t>(1 + random.Below(count));
}

int FieldSize(const Shape& shape, DemoRandom& random) {
  if (random.Percent(shape.big_field_percent)) return random.Range(14, 20);
  return random.Range(shape.field_lo, shape.field_hi);
}

// The lines CHART.IDX has left for the races still to run: when it runs
// short, fields shrink toward the room left per race.
class ChartRoom {
 public:
  explicit ChartRoom(int64_t races)
      // Record 0, and a header and a trailer for every race.
      : races_left_(races),
        lines_left_(kChartLineLimit - 1 - 2 * races),
        initial_room_(static_cast<double>(lines_left_) / static_cast<double>(races_left_)) {}

  // The field size that fits, for a wanted size.
  int Fit(int wanted, DemoRandom& random) const {
    const double average_room = static_cast<double>(lines_left_) / static_cast<double>(races_left_);
    if (average_room < initial_room_ - 0.01 && wanted > average_room)
      wanted = std::max(1, static_cast<int>(average_room + random.Unit()));
    return static_cast<int>(std::min<int64_t>(wanted, lines_left_ - (races_left_ - 1)));
  }
  void Used(std::size_t starters) {
    lines_left_ -= static_cast<int64_t>(starters);
    races_left_ -= 1;
  }

 private:
  int64_t races_left_;
  int64_t lines_left_;
  double initial_room_;
};

// A race of the card of the given class, without its starters.
WriterRace MakeRace(const Card& card, int number, bool in_section2, const RaceClass& race_class,
                    const CardWeather& weather, DemoRandom& random) {
  WriterRace race;
  race.day = card.day;
  race.track = card.track;
  race.race_number = number;
  race.section = in_section2 ? 2 : 1;
  race.conditions = race_class.conditions;
  race.par_figure = FigureByte(race_class.par);
  SetSurface(race, weather, race_class.par, random);
  return race;
}

// Up to `wanted` ready horses with their performance of the day; at least one.
std::vector<Entrant> DrawField(int wanted, DayNumber day, const std::vector<DemoHorse>& horses,
                               ReadyPool& pool, DemoRandom& random) {
  std::vector<Entrant> field;
  while (static_cast<int>(field.size()) < wanted) {
    const int32_t horse = pool.Take(random);
    if (horse < 0) break;
    field.push_back(
        {horse, horses[static_cast<std::size_t>(horse - 1)].ability + random.Bell() * 8});
  }
  if (field.empty()) field.push_back({AnyRacedHorse(horses, day, random), 0});
  return field;
}

// Sends the field to rest; a horse with starts left is ready again after it.
void RestField(const std::vector<Entrant>& field, DayNumber day, std::vector<DemoHorse>& horses,
               ReadyPool& pool, DemoRandom& random) {
  for (const Entrant& entrant : field) {
    DemoHorse& horse = horses[static_cast<std::size_t>(entrant.horse - 1)];
    horse.last_race_day = day;
    if (--horse.starts_left > 0)
      pool.WakeOn(static_cast<DayNumber>(day + RestDays(random)), entrant.horse);
  }
}

void AddRaces(DatabaseWriter& writer, const Shape& shape, const std::vector<Card>& cards,
              std::vector<DemoHorse>& horses, DayNumber last_day, DemoRandom& random,
              const DatabaseWriter::Progress& progress) {
  const DayNumber first_day = cards.front().day;
  ReadyPool pool(first_day, last_day - first_day + 1);
  for (std::size_t h = 0; h < horses.size(); ++h)
    if (!horses[h].unraced) pool.WakeOn(horses[h].debut, static_cast<int32_t>(h + 1));
  int64_t races = 0;
  for (const Card& card : cards) races += card.races;
  ChartRoom room(races);

  DayNumber today = 0;
  std::size_t done = 0;
  for (const Card& card : cards) {
    if (card.day != today) {
      today = card.day;
      pool.StartDay(today);
      if (progress && ++done % 64 == 0)
        progress("running races",
                 static_cast<double>(today - first_day) / (last_day - first_day + 1));
    }
    const CardWeather weather = MakeWeather(random);
    const bool in_section2 = last_day - card.day < shape.section2_days;
    for (int number = 1; number <= card.races; ++number) {
      const RaceClass race_class = MakeClass(random);
      WriterRace race = MakeRace(card, number, in_section2, race_class, weather, random);
      std::vector<Entrant> field =
          DrawField(room.Fit(FieldSize(shape, random), random), card.day, horses, pool, random);
      RunRace(race, field, race_class.par, horses, shape, random);
      RestField(field, card.day, horses, pool, random);
      room.Used(race.starters.size());
      writer.AddRace(std::move(race));
    }
  }
}

// ---------------------------------------------------------------- horse lists

// Barns and jockey lists name the horses that raced lately (and the unraced),
// newest first, as far as the 16-bit list records reach.
std::vector<bool> ListedHorses(const std::vector<DemoHorse>& horses, DayNumber last_day) {
  std::vector<std::size_t> order;
  for (std::size_t h = 0; h < horses.size(); ++h) {
    const DemoHorse& horse = horses[h];
    if (horse.unraced || last_day - horse.last_race_day <= 180) order.push_back(h);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return horses[a].last_race_day > horses[b].last_race_day;
  });
  std::vector<bool> listed(horses.size(), false);
  std::vector<int> barn(kTrainerNumberMask + 1, 0), rides(kJockeyNumberMask + 1, 0);
  int64_t barn_records = 1, ride_records = 1;
  for (std::size_t h : order) {
    const DemoHorse& horse = horses[h];
    const uint16_t trainer = TrainerAt(horse, horse.starts - 1);  // of its latest start
    const int64_t barn_cost = barn[trainer] == 0 ? 2 : 1;
    const int64_t ride_cost = horse.unraced ? 0 : (rides[horse.regular_jockey] == 0 ? 2 : 1);
    if (barn_records + barn_cost > kHorseListRecordLimit ||
        ride_records + ride_cost > kHorseListRecordLimit)
      continue;
    listed[h] = true;
    barn_records += barn_cost;
    barn[trainer] += 1;
    ride_records += ride_cost;
    if (!horse.unraced) rides[horse.regular_jockey] += 1;
  }
  return listed;
}

// The highest 3 in 100 of `count` person numbers are in section 2.
WriterPerson MakePerson(int number, int count, DemoNames& names) {
  const int section1_count = count - count * 3 / 100;
  return {static_cast<uint16_t>(number), names.PersonName(), number > section1_count ? 2 : 1};
}

void AddPersons(DatabaseWriter& writer, const Shape& shape, DemoNames& names) {
  for (int n = 1; n <= shape.trainers; ++n) writer.AddTrainer(MakePerson(n, shape.trainers, names));
  for (int n = 1; n <= shape.jockeys; ++n) writer.AddJockey(MakePerson(n, shape.jockeys, names));
}

// The horse records; unraced horses keep their planned trainer and no jockey.
void AddHorses(DatabaseWriter& writer, const std::vector<DemoHorse>& horses,
               const std::vector<bool>& listed) {
  for (std::size_t h = 0; h < horses.size(); ++h) {
    const DemoHorse& horse = horses[h];
    WriterHorse record;
    record.number = static_cast<int32_t>(h + 1);
    record.name = horse.name;
    record.birth_byte = horse.birth_byte;
    if (horse.unraced) {
      record.trainer = horse.trainer;
      record.jockey = 0;
    }
    record.section = h >= horses.size() - horses.size() / 12 ? 2 : 1;  // the newest additions
    record.listed = listed[h];
    writer.AddHorse(std::move(record));
  }
}

}  // namespace

bool ParseDemoSize(std::string_view text, DemoSize& size) {
  if (text == "small")
    size = DemoSize::kSmall;
  else if (text == "full")
    size = DemoSize::kFull;
  else if (text == "max")
    size = DemoSize::kMax;
  else
    return false;
  return true;
}

DatabaseWriter BuildDemoDatabase(const DemoOptions& options,
                                 const DatabaseWriter::Progress& progress) {
  const Shape shape = ShapeOf(options.size);
  DemoRandom random(options.seed);
  DemoNames names(random);
  DatabaseWriter writer;
  if (progress) progress("scheduling race days", 0);
  const std::vector<Card> cards = ScheduleCards(shape, options.last_day, random);
  int64_t wanted_starts = 0;
  for (const Card& card : cards)
    wanted_starts += card.races * (shape.field_lo + shape.field_hi) / 2;

  if (progress) progress("naming horses", 0);
  const DayNumber first_day = cards.front().day;
  const HorseSupply supply = PlanSupply(shape, options.last_day - first_day + 1, wanted_starts);
  std::vector<DemoHorse> horses =
      MakeHorses(shape, supply, first_day, options.last_day, random, names);
  AddPersons(writer, shape, names);
  AddRaces(writer, shape, cards, horses, options.last_day, random, progress);

  AddHorses(writer, horses, ListedHorses(horses, options.last_day));
  return writer;
}

WrittenCounts WriteDemoDatabase(const std::string& folder, const DemoOptions& options,
                                const DatabaseWriter::Progress& progress) {
  return ReplaceDatabaseFolder(folder, BuildDemoDatabase(options, progress), progress);
}

}  // namespace quorrel
