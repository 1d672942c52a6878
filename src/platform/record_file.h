#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorrel {

class HeldFolder;

// A read-only file of fixed-size records: record n starts at byte
// n * record size. A record beyond the end, a read of a closed file, or a
// record the file no longer holds because it shrank since it was opened
// raises IoError naming the file and the record. A trailing part record (a
// size that is not a multiple of the record size) is not readable.
//
// Reads of 4 KiB or more, and the first few shorter ones, are copies out of
// the file (pread, one system call each): a file read that rarely, as the
// headers and current records at start are, costs no mapping, which the
// kernel may fill a large page-cache folio at a time (megabytes of resident
// memory for one record), and a walk over a whole file keeps none of it
// resident. A file read more often is mapped into memory at its next
// shorter read, and every later read is a copy out of the mapping without a
// system call, guarded: a page that vanished under it (another program cut
// the file short, say while installing an update over it) ends the copy with
// IoError instead of a bus error. (Bytes past the new end within the page
// that holds it read as zeros there: the mapping cannot tell them apart.)
// The open file keeps its data readable when it is removed or renamed.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens `path` read-only. Raises IoError when it cannot be opened or is
  // not a regular file.
  void Open(const std::string& path, std::size_t record_size);
  // Opens entry `name` of `folder` so, its path the folder's path and `name`.
  void OpenIn(const HeldFolder& folder, const std::string& name, std::size_t record_size);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  std::size_t RecordSize() const { return record_size_; }
  int64_t RecordCount() const { return record_count_; }
  std::size_t FileBytes() const { return size_; }  // at opening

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
  // Before the file is mapped, reads of this many bytes or more, and the
  // first kCopiedReads shorter ones, are copied out of the file.
  static constexpr std::size_t kCopiedRangeBytes = 4096;
  static constexpr int kCopiedReads = 16;

  // Takes `fd` (or the errno of its failed opening) as the open file `path`.
  void Adopt(int fd, const std::string& path, std::size_t record_size);
  void CheckReadable(int64_t n) const;
  // Records first .. first+count-1, whole or not at all.
  void CopyOut(int64_t first, int64_t count, uint8_t* out) const;
  void ReadFromFile(int64_t first, std::size_t offset, std::size_t size, uint8_t* out) const;
  void Map(int64_t first) const;  // raises IoError naming `first` when it cannot

  std::string path_;
  std::size_t record_size_ = 0;
  int64_t record_count_ = 0;
  int fd_ = -1;
  std::size_t size_ = 0;                   // the file's size at opening
  mutable const uint8_t* data_ = nullptr;  // the mapping, once made
  mutable int copied_reads_ = 0;
  mutable std::vector<uint8_t> record_;
};

}  // namespace quorrel
