/*
 * Composes the full message once, when the error is made, and keeps its parts beside it for
 * callers that need them singly.
 */
#include "platform/io_error.h"

#include <cstring>

namespace quorrel {
namespace {

// File "a.dat", record 7 and error 2 give "a.dat, record 7: No such file or directory (error 2)";
// with kNoRecord the record part is left out.
std::string Describe(int error_number, const std::string& error_text, const std::string& file_name,
                     int64_t record_number) {
  std::string message = file_name;
  if (record_number != IoError::kNoRecord) message += ", record " + std::to_string(record_number);
  message += ": " + error_text + " (error " + std::to_string(error_number) + ")";
  return message;
}

}  // namespace

// The base class is initialised first, so Describe reads both strings before the members move them
// away.
IoError::IoError(int error_number, std::string error_text, std::string file_name,
                 int64_t record_number)
    : std::runtime_error(Describe(error_number, error_text, file_name, record_number)),
      error_number_(error_number),
      error_text_(std::move(error_text)),
      file_name_(std::move(file_name)),
      record_number_(record_number) {}

IoError IoError::FromErrno(int error_number, std::string file_name, int64_t record_number) {
  return IoError(error_number, std::strerror(error_number), std::move(file_name), record_number);
}

}  // namespace quorrel
