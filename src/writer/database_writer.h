#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/day_number.h"

namespace quorrel {

// Records handed to DatabaseWriter one by one. Fields that the files store as
// they are given carry the file's own names; everything that follows from
// other records (sorted sections, maps, race chains, horse lists) the writer
// computes.

struct WriterHorse {
  int32_t number = 0;  // 1 .. 524287
  std::string name;    // at most 24 characters of the packed alphabet
  uint8_t birth_byte = 0;
  // The 16-bit fields as stored; by default those of the horse's latest race.
  std::optional<uint16_t> trainer;
  std::optional<uint16_t> jockey;
  int section = 1;     // 1 or 2
  bool listed = true;  // whether its trainer's barn and its jockey's list name it
};

struct WriterPerson {
  // 1 .. 32767 (trainers), 1 .. 16383 (jockeys); 0 for a record that no number maps to
  uint16_t number = 0;
  std::string name;  // at most 32 characters of the packed alphabet
  int section = 1;
};

struct WriterStarter {
  int32_t horse = 0;  // horse number
  uint16_t trainer = 0;
  uint16_t jockey = 0;
  std::optional<uint8_t> finish_pos;  // FinishPos byte; by default the place in the list
  uint8_t beaten_quarters = 0;
  uint8_t figure_a = 120;
  uint8_t figure_b = 120;
  uint8_t figure_c = 120;
  uint8_t race_figure = 120;
};

struct WriterRace {
  DayNumber day = 0;
  int track = 1;        // 0 .. 127
  int race_number = 1;  // 0 .. 15
  uint16_t distance = 1320;
  uint8_t surface_flags = 0;
  uint8_t variant_byte = 120;
  uint16_t final_time = 7000;
  uint8_t par_figure = 120;
  std::array<uint8_t, 8> conditions{};
  int section = 1;
  uint8_t map_finish_bits = 0;          // the finish bits of the race's map key, not significant
  std::vector<WriterStarter> starters;  // in finish order, 1 .. 31
};

// Bytes 0-7 of CHART.IDX record 0 in databases this writer made.
inline constexpr std::string_view kWriterSignature = "QRLWRITE";

struct WrittenCounts {
  int64_t races = 0;
  int64_t chart_records = 0;
  int64_t horses = 0;
  int64_t trainers = 0;
  int64_t jockeys = 0;
};

// Writes the twelve files of a racing database in the real formats.
class DatabaseWriter {
 public:
  using Progress = std::function<void(std::string_view phase, double fraction)>;

  void AddHorse(WriterHorse horse) { horses_.push_back(std::move(horse)); }
  void AddTrainer(WriterPerson trainer) { trainers_.push_back(std::move(trainer)); }
  void AddJockey(WriterPerson jockey) { jockeys_.push_back(std::move(jockey)); }
  void AddRace(WriterRace race) { races_.push_back(std::move(race)); }

  const std::vector<WriterHorse>& Horses() const { return horses_; }
  const std::vector<WriterRace>& Races() const { return races_; }

  // Writes the twelve files into `folder` (created when missing; ends with
  // "/"), each whole through a temporary file. Every record is checked and
  // every file encoded first: std::invalid_argument, naming the record and
  // the limit, is raised for a database the formats cannot hold before the
  // folder is touched. IoError is raised when a file cannot be written; the
  // files before it are then already replaced.
  WrittenCounts Write(const std::string& folder, const Progress& progress = {}) const;

 private:
  std::vector<WriterHorse> horses_;
  std::vector<WriterPerson> trainers_;
  std::vector<WriterPerson> jockeys_;
  std::vector<WriterRace> races_;
};

// Whether CHART.IDX in `folder` was written by DatabaseWriter.
[[nodiscard]] bool IsWrittenDatabase(const std::string& folder);

}  // namespace quorrel
