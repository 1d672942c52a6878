#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// The problems an import found, each naming the file, the line and the
// column; the first kShown are kept, the rest only counted.
class ImportProblems {
 public:
  static constexpr int kShown = 20;

  // `line` 0 and `column` 0 leave out what is not known.
  void Add(const std::string& file, int64_t line, int column, std::string_view column_name,
           const std::string& message);
  bool Empty() const { return count_ == 0; }
  int64_t Count() const { return count_; }
  // The kept problems, one line each, then "... and N more problems".
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::string> shown_;
  int64_t count_ = 0;
};

}  // namespace quorrel
