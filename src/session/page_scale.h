#pragma once

#include <array>
#include <optional>
#include <span>

namespace quorrel {

// The keys that make the windows larger or smaller: Ctrl with Plus (or "="),
// Ctrl with Minus, and Ctrl+0 back to the designed size.
enum class ScaleKey { kLarger, kSmaller, kDesigned };

// How large the windows are drawn: one of a few steps of their designed
// size, chosen by the person and kept between runs. A step larger than the
// screen allows is never shown: the windows then take the largest step
// that fits (the limit), while the choice itself is kept for a larger
// screen.
class PageScale {
 public:
  static constexpr std::array<int, 5> kSteps = {100, 125, 150, 175, 200};
  static constexpr int kDesignedPercent = 100;

  struct Size {
    int width, height;
  };

  // The percentage shown: the chosen step, or the limit when that is smaller.
  int Percent() const;
  // The step chosen, as kept between runs.
  int ChosenPercent() const { return kSteps[chosen_]; }
  // A kept choice; a value that is no step is the designed size.
  void Choose(int percent);
  // The largest step the screen allows.
  void LimitTo(int percent);

  // A key's step from the one shown; true when the choice changed.
  bool Press(ScaleKey key);
  // Changes whenever Percent() does.
  unsigned Revision() const { return revision_; }

  // The step of a percentage, if it is one.
  static std::optional<std::size_t> StepOf(int percent);
  // The largest step at which every window of `designed` (their sizes at the
  // designed step) with `frame` around it fits `screen`; the designed step
  // when none fits.
  static int LargestFitting(std::span<const Size> designed, Size frame, Size screen);
  // A designed length at `percent`.
  static int ScaledLength(int length, int percent);

 private:
  void Set(std::size_t chosen, std::size_t limit);

  std::size_t chosen_ = 0;
  std::size_t limit_ = kSteps.size() - 1;
  unsigned revision_ = 0;
};

}  // namespace quorrel
