#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorrel {

// Shows the progress of long work on standard error: one line rewritten in
// place on a terminal, otherwise a line for each new phase.
class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();
  void Show(std::string_view phase, double fraction);

 private:
  bool terminal_;
  std::string phase_;
  int percent_ = -1;
};

}  // namespace quorrel
