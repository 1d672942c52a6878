#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/database.h"
#include "writer/database_writer.h"

namespace quorrel::testing {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder path, ending with "/".
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Reads and rewrites single bytes or the length of a written file.
std::vector<uint8_t> ReadBytes(const std::string& path);
// Every file of `folder` by name with its bytes; none for a missing folder.
std::map<std::string, std::vector<uint8_t>> FolderFiles(const std::string& folder);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void TruncateFile(const std::string& path, std::size_t size);

// A starter with the given horse, trainer and jockey and default figures.
WriterStarter Starter(int32_t horse, uint16_t trainer = 1, uint16_t jockey = 1,
                      uint8_t beaten_quarters = 0);
// A race of the given day, track and race number with the given starters.
WriterRace Race(DayNumber day, int track, int race_number, std::vector<WriterStarter> starters,
                int section = 1);

// A race of track 3 that the horse runs alone, finishing `finish`, with its
// race figure byte, the race's surface, distance and par figure byte.
WriterRace OneStarterRace(DayNumber day, int race_number, int32_t horse, uint16_t trainer,
                          uint16_t jockey, uint8_t finish, uint8_t figure = 120,
                          uint8_t surface = 0, uint16_t distance = 1320, uint8_t par = 120);

}  // namespace quorrel::testing
