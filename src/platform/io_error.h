#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quorrel {

// The one error type of every file operation: which file, which record (where
// there is one), the operating system's error number and its text.
class IoError : public std::runtime_error {
 public:
  static constexpr int64_t kNoRecord = INT64_MIN;

  IoError(int error_number, std::string error_text, std::string file_name,
          int64_t record_number = kNoRecord);

  // An error of the operating system: the text is strerror(error_number).
  static IoError FromErrno(int error_number, std::string file_name,
                           int64_t record_number = kNoRecord);

  int ErrorNumber() const { return error_number_; }
  const std::string& ErrorText() const { return error_text_; }
  const std::string& FileName() const { return file_name_; }
  int64_t RecordNumber() const { return record_number_; }

 private:
  int error_number_;
  std::string error_text_;
  std::string file_name_;
  int64_t record_number_;
};

}  // namespace quorrel
