#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// One record of a CSV file. The fields point into the reader's buffer and
// stay valid until the next call of Next.
struct CsvRecord {
  int64_t line = 0;  // the line the record starts on, from 1
  std::vector<std::string_view> fields;
  std::string fault;     // what breaks the quoting rules, or empty
  int fault_column = 0;  // the field of the fault, from 1
};

// Reads a CSV file (RFC 4180: fields quoted with '"', quotes doubled inside
// them, line breaks inside quoted fields, CR LF or LF line ends) record by
// record, a few MiB at a time. A UTF-8 byte order mark at the start and
// empty lines are skipped.
class CsvReader {
 public:
  // Opens `path`, or standard input for "-". Raises IoError naming the file.
  explicit CsvReader(const std::string& path);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // The next record; false at the end of the file. Raises IoError on a read error.
  bool Next(CsvRecord& record);
  // How far the reading is: bytes read of the file's size (0 when unknown, as of a pipe).
  int64_t BytesRead() const { return bytes_read_; }
  int64_t FileSize() const { return file_size_; }

 private:
  // The end of the record starting at pos_ (the offset of its line feed, or
  // of the end of the data at the end of the file), or npos when more data
  // is needed; counts the line breaks inside it.
  std::size_t RecordEnd(int64_t& breaks);
  bool ReadMore();
  void SplitFields(std::size_t end, CsvRecord& record);

  std::string path_;
  int fd_ = -1;
  bool own_fd_ = false;
  std::unique_ptr<char[]> data_;  // read and not yet taken: bytes 0 .. size_-1
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;
  std::size_t scanned_ = 0;  // how far RecordEnd looked for the current record
  bool scan_in_quotes_ = false;
  int64_t scan_breaks_ = 0;
  bool quoted_ = false;  // whether the current record holds a quote at all
  bool at_end_ = false;
  bool started_ = false;
  int64_t line_ = 1;
  int64_t bytes_read_ = 0;
  int64_t file_size_ = 0;
};

}  // namespace quorrel
