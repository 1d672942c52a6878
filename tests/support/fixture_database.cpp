/*
 * Gives tests a scratch folder, raw access to the bytes of files, and short builders for the
 * writer's input. A TempFolder makes its folder when constructed and removes it when destroyed, so
 * files under its Path() last as long as the object. The builders stack: OneStarterRace takes its
 * starter from Starter and its race from Race, then sets the fields those two leave at their
 * defaults.
 */
#include "support/fixture_database.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quorrel::testing {

TempFolder::TempFolder() {
  // mkdtemp overwrites the six X in place, so afterwards this string holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // With an error code a failed removal is ignored; an exception leaving the destructor would end
  // the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void TruncateFile(const std::string& path, std::size_t size) {
  // A size above the present one lengthens the file with zero bytes.
  std::filesystem::resize_file(path, size);
}

WriterStarter Starter(int32_t horse, uint16_t trainer, uint16_t jockey, uint8_t beaten_quarters) {
  WriterStarter starter;
  starter.horse = horse;
  starter.trainer = trainer;
  starter.jockey = jockey;
  starter.beaten_quarters = beaten_quarters;
  return starter;
}

WriterRace Race(DayNumber day, int track, int race_number, std::vector<WriterStarter> starters,
                int section) {
  WriterRace race;
  race.day = day;
  race.track = track;
  race.race_number = race_number;
  race.section = section;
  race.starters = std::move(starters);
  return race;
}

WriterRace OneStarterRace(DayNumber day, int race_number, int32_t horse, uint16_t trainer,
                          uint16_t jockey, uint8_t finish, uint8_t figure, uint8_t surface,
                          uint16_t distance, uint8_t par) {
  WriterStarter starter = Starter(horse, trainer, jockey);
  starter.finish_pos = finish;
  starter.race_figure = figure;
  WriterRace race = Race(day, 3, race_number, {starter});
  race.surface_flags = surface;
  race.distance = distance;
  race.par_figure = par;
  return race;
}

std::map<std::string, std::vector<uint8_t>> FolderFiles(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  // With the error code a folder that cannot be opened becomes an empty range instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  return files;
}

}  // namespace quorrel::testing
