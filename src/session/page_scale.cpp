/*
 * Keeps the chosen step and the screen's limit as indexes into kSteps and shows the smaller of the
 * two. Changes to either go through Set, which lets a view watch the revision alone.
 */
#include "session/page_scale.h"

#include <algorithm>

namespace quorrel {

int PageScale::Percent() const { return kSteps[std::min(chosen_, limit_)]; }

std::optional<std::size_t> PageScale::StepOf(int percent) {
  const auto* found = std::find(kSteps.begin(), kSteps.end(), percent);
  if (found == kSteps.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kSteps.begin());
}

// Compares the shown percentage before and after: with the limit at 150, a choice going from 200
// to 175 leaves the revision as it was.
void PageScale::Set(std::size_t chosen, std::size_t limit) {
  const int shown = Percent();
  chosen_ = chosen;
  limit_ = limit;
  if (Percent() != shown) ++revision_;
}

void PageScale::Choose(int percent) { Set(StepOf(percent).value_or(0), limit_); }

void PageScale::LimitTo(int percent) {
  // A limit between steps allows the step below it.
  std::size_t limit = 0;
  // The steps ascend, so the last match is the largest: 160 gives 150, and anything below 100
  // leaves step 0.
  for (std::size_t i = 0; i < kSteps.size(); ++i)
    if (kSteps[i] <= percent) limit = i;
  Set(chosen_, limit);
}

bool PageScale::Press(ScaleKey key) {
  const std::size_t shown = std::min(chosen_, limit_);
  std::size_t chosen = chosen_;
  switch (key) {
    case ScaleKey::kLarger:
      // At the screen's limit a larger choice is kept for a larger screen.
      if (shown < limit_) chosen = shown + 1;
      break;
    case ScaleKey::kSmaller:
      // Counts from the step shown: with 200 chosen but 150 shown, one press gives 125.
      chosen = shown > 0 ? shown - 1 : 0;
      break;
    case ScaleKey::kDesigned:
      chosen = 0;
      break;
  }
  if (chosen == chosen_) return false;
  Set(chosen, limit_);
  return true;
}

int PageScale::ScaledLength(int length, int percent) {
  // Rounded to the nearest pixel, halves away from zero.
  const long scaled = static_cast<long>(length) * percent;
  // Division truncates towards zero, so negatives are rounded as positives: 50 at 125 percent is
  // 62.5 and gives 63, -50 gives -63.
  return static_cast<int>(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
}

int PageScale::LargestFitting(std::span<const Size> designed, Size frame, Size screen) {
  int largest = kDesignedPercent;
  for (const int percent : kSteps) {
    const bool fits = std::all_of(designed.begin(), designed.end(), [&](const Size& window) {
      // The frame is added unscaled.
      return ScaledLength(window.width, percent) + frame.width <= screen.width &&
             ScaledLength(window.height, percent) + frame.height <= screen.height;
    });
    if (fits) largest = percent;
  }
  return largest;
}

}  // namespace quorrel
