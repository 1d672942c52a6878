/*
 * Builds rows in a memory buffer and hands them to the descriptor in large pieces. The field
 * methods call Separate first, which puts a comma before a field unless it opens the row, and then
 * append through Put, which flushes once the buffer reaches the threshold. EndRow resets the
 * separator state.
 */
#include "exchange/csv_writer.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/io_error.h"

namespace quorrel {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

CsvWriter::CsvWriter(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  // The extra 4096 bytes let a short field cross the threshold without a reallocation before Put
  // checks the size.
  buffer_.reserve(kBufferSize + 4096);
}

CsvWriter::~CsvWriter() {
  try {
    Flush();
  } catch (const IoError&) {  // a caller that needs to know flushes first
  }
}

void CsvWriter::Separate() {
  if (row_started_) buffer_.push_back(',');
  row_started_ = true;
}

void CsvWriter::Put(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void CsvWriter::Text(std::string_view text) {
  Separate();
  if (!NeedsQuotes(text)) {
    Put(text);
    return;
  }
  buffer_.push_back('"');
  for (char c : text) {
    if (c == '"') buffer_.push_back('"');
    buffer_.push_back(c);
  }
  Put("\"");
}

void CsvWriter::Number(int64_t value) {
  Separate();
  // The longest int64_t takes 20 characters with its sign, so to_chars has room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void CsvWriter::Raw(std::string_view fields) {
  Separate();
  Put(fields);
}

void CsvWriter::EndRow() {
  row_started_ = false;
  Put("\r\n");
}

void CsvWriter::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // errno is saved before other calls can change it, and the buffer is dropped so that the
      // destructor does not write the same bytes again.
      const int error = errno;
      buffer_.clear();
      throw IoError::FromErrno(error, name_);
    }
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

}  // namespace quorrel
