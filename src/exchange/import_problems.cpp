/*
 * Turns each problem into a finished line of text and keeps memory bounded: adding one always
 * raises the count, but text is built only while there is room, and the difference between the two
 * gives the closing line.
 */
#include "exchange/import_problems.h"

namespace quorrel {

void ImportProblems::Add(const std::string& file, int64_t line, int column,
                         std::string_view column_name, const std::string& message) {
  ++count_;
  if (static_cast<int>(shown_.size()) >= kShown) return;
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (column > 0 && !column_name.empty())
    text += "column " + std::to_string(column) + " (" + std::string(column_name) + "): ";
  else if (column > 0)
    text += "column " + std::to_string(column) + ": ";
  else if (!column_name.empty())
    text += "column " + std::string(column_name) + ": ";
  shown_.push_back(text + message);
}

std::vector<std::string> ImportProblems::Lines() const {
  std::vector<std::string> lines = shown_;
  // With 23 problems added, 20 lines are kept and the last one says 3 more.
  if (count_ > static_cast<int64_t>(shown_.size()))
    lines.push_back("... and " + std::to_string(count_ - static_cast<int64_t>(shown_.size())) +
                    " more problems");
  return lines;
}

}  // namespace quorrel
