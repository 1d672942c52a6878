/*
 * Draws progress on standard error, using the remembered phase and percentage to skip calls that
 * would change nothing visible.
 */
#include "cli/progress_line.h"

#include <algorithm>

#include "platform/terminal.h"

namespace quorrel {

ProgressLine::ProgressLine() : terminal_(StandardErrorIsTerminal()) {}

ProgressLine::~ProgressLine() {
  if (terminal_ && !phase_.empty()) std::fputs("\n", stderr);
}

void ProgressLine::Show(std::string_view phase, double fraction) {
  const int percent = std::clamp(static_cast<int>(fraction * 100), 0, 100);
  if (phase == phase_ && (percent == percent_ || !terminal_)) return;
  if (terminal_) {
    // The carriage return goes back over the old text, and padding to 24 columns covers a longer
    // phase name left there. The view need not end in a null, so its length is passed.
    std::fprintf(stderr, "\r  %-24.*s %3d%%", static_cast<int>(phase.size()), phase.data(),
                 percent);
  } else {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(phase.size()), phase.data());
  }
  std::fflush(stderr);
  phase_ = phase;
  percent_ = percent;
}

}  // namespace quorrel
