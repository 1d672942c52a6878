#pragma once

// Key codes of the key-down handlers (the platform's virtual keys) and the
// character codes of the key-press handlers.
namespace quorrel::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kEscape = 27;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;  // F2 .. F12 follow: kF1 + 1 .. kF1 + 11
inline constexpr int kF2 = 113;
inline constexpr int kF5 = 116;
inline constexpr int kF9 = 120;
inline constexpr int kF10 = 121;
inline constexpr int kF11 = 122;
inline constexpr int kF12 = 123;

}  // namespace quorrel::keys
