#pragma once

#include <functional>

#include "session/list_control.h"

namespace quorrel {

// How the pick lists scroll their table: Up, Down, Page Up, Page Down, Home
// and End move the table row shown in the middle by 1, 4 or as far as the
// limit, one row at a time, while the selection stands on the edge row the
// key points to. The list then makes its own move for the key.
class EdgeScroller {
 public:
  explicit EdgeScroller(int limit) : limit_(limit) {}

  int Offset() const { return offset_; }
  void Reset() { offset_ = 0; }

  // Scrolls for `key`, calling `refill` after each row moved; false when the
  // key is not one that scrolls.
  bool Scroll(Key key, const ListControl& list, const std::function<void()>& refill);

 private:
  int limit_;
  int offset_ = 0;
};

}  // namespace quorrel
