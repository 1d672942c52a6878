#pragma once

namespace quorrel {

// The code of a key-down: the platform's virtual key. A key without a name
// here is still a Key (static_cast<Key>(code)); it reaches the handlers'
// branches for any other key.
enum class Key : int {
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kShift = 16,
  kEscape = 27,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kF1 = 112,
  kF2 = 113,
  kF3 = 114,
  kF4 = 115,
  kF5 = 116,
  kF6 = 117,
  kF7 = 118,
  kF8 = 119,
  kF9 = 120,
  kF10 = 121,
  kF11 = 122,
  kF12 = 123,
};

// F1 .. F12 by number.
constexpr Key FunctionKey(int n) { return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1); }
constexpr int KeyCode(Key key) { return static_cast<int>(key); }

// Typed characters (the key-press handlers) are plain chars; these are the
// control characters that the handlers tell apart.
namespace chars {

inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

}  // namespace chars
}  // namespace quorrel
