#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorrel {

// A read-only file of fixed-size records: record n starts at byte
// n * record size. A record beyond the end, a read of a closed file, or a
// record whose page is gone because the file shrank since it was opened
// raises IoError naming the file and the record. (Bytes past the new end
// within the page that holds it read as zeros: the mapping cannot tell them
// apart.) A trailing part record (a size that is not a multiple of the record
// size) is not readable.
//
// The file is mapped into memory at opening, so a read is a copy without a
// system call. Every copy out of the mapping is guarded: a page that vanished
// under it (another program cut the file short, say while installing an
// update over it) ends the copy with IoError instead of a bus error.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens `path` read-only. Raises IoError when it cannot be opened or
  // mapped, or is not a regular file.
  void Open(const std::string& path, std::size_t record_size);
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }
  std::size_t RecordSize() const { return record_size_; }
  int64_t RecordCount() const { return record_count_; }

  // The bytes of record n, in a buffer of this object that the next read
  // replaces.
  std::span<const uint8_t> Record(int64_t n) const;
  // Copies the first bytes of record n into `out`: all of the record when
  // `out` is at least the record size (bytes beyond it are left as they
  // are), else as many bytes as `out` holds.
  void Read(int64_t n, std::span<uint8_t> out) const;
  // Copies records first .. first+count-1 into `out`, resized to hold them.
  void ReadRange(int64_t first, int64_t count, std::vector<uint8_t>& out) const;

 private:
  void CheckReadable(int64_t n) const;
  void CopyRecord(int64_t n, uint8_t* out) const;

  std::string path_;
  std::size_t record_size_ = 0;
  int64_t record_count_ = 0;
  const uint8_t* data_ = nullptr;
  std::size_t mapped_size_ = 0;
  mutable std::vector<uint8_t> record_;
  bool open_ = false;
};

}  // namespace quorrel
