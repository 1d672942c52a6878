/*
 * Turns CSV bytes from a file or standard input into records, one for each call of Next, holding
 * only a window of the input in memory. Next asks RecordEnd where the current record stops, calls
 * ReadMore while the answer is still open, then lets SplitFields cut the fields. The three share
 * the buffer: pos_ is where the current record begins, size_ where the bytes read end. Malformed
 * quoting doesn't stop the reading; it is noted in the record as a fault with its column.
 */
#include "exchange/csv_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/io_error.h"

namespace quorrel {
namespace {

constexpr std::size_t kChunk = 4 << 20;

}  // namespace

CsvReader::CsvReader(const std::string& path) : path_(path) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
    path_ = "standard input";
  } else {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw IoError::FromErrno(errno, path);
    own_fd_ = true;
  }
  struct stat status {};
  // Only a regular file has a size to note; for a pipe or terminal, or when fstat fails,
  // file_size_ is left as it was.
  if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) file_size_ = status.st_size;
}

// Standard input is left open, since own_fd_ is set only for a descriptor opened here.
CsvReader::~CsvReader() {
  if (own_fd_) ::close(fd_);
}

bool CsvReader::ReadMore() {
  if (at_end_) return false;
  if (pos_ > 0) {  // the records before pos_ are done with
    std::memmove(data_.get(), data_.get() + pos_, size_ - pos_);
    size_ -= pos_;
    // The scan position moves with the bytes, so RecordEnd resumes at the same character.
    scanned_ = scanned_ > pos_ ? scanned_ - pos_ : 0;
    pos_ = 0;
  }
  const std::size_t old_size = size_;
  // With a 4 MiB buffer and 100 bytes kept, a full chunk no longer fits and the capacity doubles
  // to 8 MiB.
  if (capacity_ < old_size + kChunk) {  // a record longer than the buffer: room for it
    capacity_ = std::max(2 * capacity_, old_size + kChunk);
    std::unique_ptr<char[]> larger(new char[capacity_]);
    if (old_size > 0) std::memcpy(larger.get(), data_.get(), old_size);
    data_ = std::move(larger);
  }
  ssize_t got;
  do {
    got = ::read(fd_, data_.get() + old_size, kChunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    throw IoError::FromErrno(error, path_);
  }
  size_ = old_size + static_cast<std::size_t>(got);
  bytes_read_ += got;
  if (got == 0) at_end_ = true;
  return got > 0;
}

// Gives the index of the line feed that ends the record, size_ for a last record without one, or
// npos when more input is needed. On npos the position, quote state and count are kept, so a long
// record isn't scanned again from its start. `breaks` receives the line feeds inside quotes, which
// don't end the record.
std::size_t CsvReader::RecordEnd(int64_t& breaks) {
  const char* data = data_.get();
  std::size_t i = scanned_ > pos_ ? scanned_ : pos_;
  bool in_quotes = scan_in_quotes_;
  int64_t counted = scan_breaks_;
  const std::size_t size = size_;
  while (i < size) {
    if (in_quotes) {
      const void* quote = std::memchr(data + i, '"', size - i);
      const std::size_t stop = quote ? static_cast<const char*>(quote) - data : size;
      for (std::size_t k = i; k < stop; ++k) counted += data[k] == '\n';
      if (!quote) {
        i = size;
        break;
      }
      if (stop + 1 >= size && !at_end_) {  // a doubled quote or the closing one: read on to know
        // Stopping on the quote itself has the next call judge it together with the byte after it.
        i = stop;
        break;
      }
      if (stop + 1 < size && data[stop + 1] == '"') {  // a doubled quote, still inside
        i = stop + 2;
        continue;
      }
      in_quotes = false;
      i = stop + 1;
      continue;
    }
    // Outside quotes only the next line feed and the next quote matter.
    const void* feed = std::memchr(data + i, '\n', size - i);
    const std::size_t line_end = feed ? static_cast<const char*>(feed) - data : size;
    const void* quote = std::memchr(data + i, '"', line_end - i);
    if (quote == nullptr) {
      if (feed == nullptr) {
        i = size;
        break;
      }
      breaks = counted;
      scanned_ = 0;
      scan_in_quotes_ = false;
      scan_breaks_ = 0;
      return line_end;
    }
    i = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
    quoted_ = true;
    // A quote opens a quoted field only where a field begins; elsewhere it
    // is a fault of the field.
    if (i == pos_ || data[i - 1] == ',') in_quotes = true;
    ++i;
  }
  scanned_ = i;
  scan_in_quotes_ = in_quotes;
  scan_breaks_ = counted;
  if (!at_end_) return std::string::npos;
  breaks = counted;
  scanned_ = 0;
  scan_in_quotes_ = false;
  scan_breaks_ = 0;
  return size;
}

// Cuts the bytes from pos_ to `end`: a,"b ""c""", gives three fields: a, b "c" and an empty one.
// Only the first fault is kept, and splitting goes on after it.
void CsvReader::SplitFields(std::size_t end, CsvRecord& record) {
  char* data = data_.get();
  const bool quoted = quoted_;
  std::size_t stop = end;
  if (stop > pos_ && data[stop - 1] == '\r') --stop;
  std::size_t i = pos_;
  record.fields.clear();
  record.fault.clear();
  record.fault_column = 0;
  int column = 1;
  auto fail = [&](const char* what) {
    if (record.fault.empty()) {
      record.fault = what;
      record.fault_column = column;
    }
  };
  while (true) {
    column = static_cast<int>(record.fields.size()) + 1;
    if (i < stop && data[i] == '"') {
      // Quoted: unescaped in place, which only shortens the field.
      const std::size_t start = i + 1;
      std::size_t out = start;
      std::size_t k = start;
      bool closed = false;
      while (k < stop) {
        if (data[k] == '"') {
          if (k + 1 < stop && data[k + 1] == '"') {
            data[out++] = '"';
            k += 2;
            continue;
          }
          closed = true;
          ++k;
          break;
        }
        data[out++] = data[k++];
      }
      if (!closed) fail("a quoted field is not closed");
      record.fields.emplace_back(data + start, out - start);
      if (k < stop && data[k] != ',') {
        fail("text follows the closing quote of a field");
        while (k < stop && data[k] != ',') ++k;
      }
      i = k;
    } else {
      std::size_t k = i;
      // Without a quote in the record, the plain loop can skip the test for stray ones.
      if (quoted) {
        while (k < stop && data[k] != ',') {
          if (data[k] == '"') fail("a quote inside a field that does not begin with one");
          ++k;
        }
      } else {
        while (k < stop && data[k] != ',') ++k;
      }
      record.fields.emplace_back(data + i, k - i);
      i = k;
    }
    if (i >= stop) break;
    ++i;  // the comma
    // A comma at the very end still opens one more field, an empty one.
    if (i == stop) {
      record.fields.emplace_back();
      break;
    }
  }
}

bool CsvReader::Next(CsvRecord& record) {
  while (true) {
    int64_t breaks = 0;
    std::size_t end;
    while ((end = RecordEnd(breaks)) == std::string::npos) ReadMore();
    if (!started_) {
      started_ = true;
      // Skips a UTF-8 byte order mark, looked for once, at the start of the input.
      if (end >= pos_ + 3 && std::memcmp(data_.get() + pos_, "\xEF\xBB\xBF", 3) == 0) pos_ += 3;
    }
    if (pos_ >= size_ && at_end_) return false;
    // Blank lines give no record but still count in line_.
    const bool blank = end == pos_ || (end == pos_ + 1 && data_[pos_] == '\r');
    record.line = line_;
    if (!blank) SplitFields(end, record);
    quoted_ = false;
    line_ += breaks + (end < size_ ? 1 : 0);
    pos_ = end < size_ ? end + 1 : end;
    if (!blank) return true;
  }
}

}  // namespace quorrel
