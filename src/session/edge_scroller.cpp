/*
 * Turns a key into a signed number of steps and moves the offset one step at a time, calling
 * `refill` after each, until the list leaves its edge row or the offset meets the limit.
 */
#include "session/edge_scroller.h"

#include "session/keys.h"

namespace quorrel {

bool EdgeScroller::Scroll(Key key, const ListControl& list, const std::function<void()>& refill) {
  // With a limit of 120 this is 241, one more than the 240 steps from -120 to 120.
  const int far = 2 * limit_ + 1;  // Home and End go on until the limit stops them
  int rows = 0;
  switch (key) {
    case Key::kUp:
      rows = -1;
      break;
    case Key::kDown:
      rows = 1;
      break;
    case Key::kPageUp:
      rows = -4;
      break;
    case Key::kPageDown:
      rows = 4;
      break;
    case Key::kHome:
      rows = -far;
      break;
    case Key::kEnd:
      rows = far;
      break;
    default:
      return false;
  }
  for (int step = 0; step < (rows < 0 ? -rows : rows); ++step) {
    const bool at_edge = rows < 0 ? list.AtTop() : list.AtBottom();
    const bool room = rows < 0 ? offset_ > -limit_ : offset_ < limit_;
    if (!at_edge || !room) break;
    offset_ += rows < 0 ? -1 : 1;
    refill();
  }
  return true;
}

}  // namespace quorrel
