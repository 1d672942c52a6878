#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/held_folder.h"
#include "platform/record_file.h"

namespace quorrel {

// Opens data file `name` of `folder` (exact name, else the same name in
// another letter case) as read-only records of `record_size` bytes.
RecordFile OpenDataFile(const std::string& folder, const std::string& name,
                        std::size_t record_size);
// The same in a folder held open, which the files of one set are opened from.
RecordFile OpenDataFile(const HeldFolder& folder, const std::string& name, std::size_t record_size);

// Raises IoError, naming the file and its header record 0, when the header's
// two section counts are negative or need more records than the file holds.
void CheckSectionCounts(const RecordFile& file, int64_t section1, int64_t section2);

}  // namespace quorrel
