#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quorrel {

// A read-only file of fixed-size records: record n starts at byte
// n * record size. The file is mapped into memory once at opening, so a read
// is a bounds-checked copy; a record beyond the end, or a read of a closed
// file, raises IoError naming the file and the record. A trailing part
// record (a file whose size is not a multiple of the record size) is not
// readable.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens `path` read-only. Raises IoError when it cannot be opened or mapped.
  void Open(const std::string& path, std::size_t record_size);
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }
  std::size_t RecordSize() const { return record_size_; }
  int64_t RecordCount() const { return record_count_; }

  // The bytes of record n, valid until the file is closed.
  std::span<const uint8_t> Record(int64_t n) const;
  // Copies record n into `out`, whose size must be the record size.
  void Read(int64_t n, std::span<uint8_t> out) const;

 private:
  [[noreturn]] void RaiseBeyondEnd(int64_t n) const;

  std::string path_;
  std::size_t record_size_ = 0;
  int64_t record_count_ = 0;
  const uint8_t* data_ = nullptr;
  std::size_t mapped_size_ = 0;
  bool open_ = false;
};

}  // namespace quorrel
