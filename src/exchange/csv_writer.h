#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// Writes CSV rows (RFC 4180: comma separated, CR LF line ends, a field
// quoted when it holds a comma, a quote, CR or LF, quotes doubled) to a file
// descriptor through a large buffer. A failed write raises IoError naming
// `name`.
class CsvWriter {
 public:
  CsvWriter(int fd, std::string name);
  ~CsvWriter();
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void Text(std::string_view text);
  void Number(int64_t value);
  // Fields already joined and quoted as CSV (one or several), or one empty field.
  void Raw(std::string_view fields);
  void Empty() { Separate(); }
  void EndRow();
  // Writes what the buffer holds. The destructor writes what is left, and
  // drops it when that fails: a caller that needs to know flushes first.
  void Flush();

 private:
  void Separate();
  void Put(std::string_view bytes);

  int fd_;
  std::string name_;
  std::string buffer_;
  bool row_started_ = false;
};

}  // namespace quorrel
