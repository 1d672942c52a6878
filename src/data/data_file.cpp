/*
 * Opens data files by name and checks their section counts against their size.
 */
#include "data/data_file.h"

#include <cerrno>

#include "platform/io_error.h"

namespace quorrel {

RecordFile OpenDataFile(const std::string& folder, const std::string& name,
                        std::size_t record_size) {
  return OpenDataFile(HeldFolder(folder), name, record_size);
}

RecordFile OpenDataFile(const HeldFolder& folder, const std::string& name,
                        std::size_t record_size) {
  RecordFile file;
  file.OpenIn(folder, folder.FindEntry(name), record_size);
  return file;
}

void CheckSectionCounts(const RecordFile& file, int64_t section1, int64_t section2) {
  // Record 0 is the header and holds no entry: a file of 10 records fits counts 5 and 4 but not 5
  // and 5. An empty file gives -1 here, so even counts of 0 and 0 are refused.
  const int64_t entries = file.RecordCount() - 1;
  if (section1 < 0 || section2 < 0 || section1 + section2 > entries) {
    throw IoError(EBADMSG,
                  "section counts " + std::to_string(section1) + " + " + std::to_string(section2) +
                      " do not fit the " + std::to_string(entries) + " records of the file",
                  file.Path(), 0);
  }
}

}  // namespace quorrel
