#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/record_file.h"

namespace quorrel {

// What every reader of a file set keeps besides its record buffer: the N
// files it opens together, one of them sorted in two sections whose counts
// its header holds, the folder they were opened from, and whether they are
// open. A reader derives from it and opens through OpenSections.
template <std::size_t N>
class SectionedFileSet {
 public:
  bool IsOpen() const { return open_; }
  const std::string& Folder() const { return folder_; }
  int32_t Section1Count() const { return section1_count_; }
  int32_t Section2Count() const { return section2_count_; }

 protected:
  // What one opening hands over: the files and the two section counts.
  struct Opened {
    std::array<RecordFile, N> files;
    int32_t section1 = 0;
    int32_t section2 = 0;
  };

  // Closes the files held, notes `folder` and keeps what `open()` returns:
  // the new files opened and checked on their own, so that an exception
  // there leaves every file closed (and the counts those of the data opened
  // before) instead of a set that is half new.
  template <typename Open>
  void OpenSections(const std::string& folder, Open open) {
    CloseSections();
    folder_ = folder;
    Opened opened = open();
    files_ = std::move(opened.files);
    section1_count_ = opened.section1;
    section2_count_ = opened.section2;
    open_ = true;
  }

  // Closes the files, the last one first; each keeps its path for the error
  // of a read after the close.
  void CloseSections() {
    if (!open_) return;
    open_ = false;
    for (std::size_t k = N; k-- > 0;) files_[k].Close();
  }

  const RecordFile& File(std::size_t k) const { return files_[k]; }

 private:
  std::array<RecordFile, N> files_;
  std::string folder_;
  int32_t section1_count_ = 0;
  int32_t section2_count_ = 0;
  bool open_ = false;
};

}  // namespace quorrel
