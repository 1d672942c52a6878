#pragma once

// How the session fuzz target reads keys and rows from its script.

#include <array>
#include <cstdint>

#include "input_script.h"
#include "session/keys.h"

namespace quorrel::fuzz {

// The session's events, a byte each (modulo the count), then their arguments.
enum SessionEvent : uint8_t {
  kNameKeyDown,  // ScriptedKey
  kNameTyped,    // the character
  kNameWhole,    // one of the names the target knows
  kEnterTyped,   // its key-down and its character
  kGlassPress,   // down and up
  kEntryGains,
  kEntryLoses,
  kTimePasses,  // the seconds that pass before the pending actions run next
  kLabelClick,  // the label: AlternateView, ORIENT, HardCopy, Trainer, Jockey, Chart, WebLink
  kSessionEvents
};

// A list window's events, likewise.
enum WindowEvent : uint8_t {
  kListKeyDown,   // ScriptedKey
  kListTyped,     // the character
  kListPress,     // the row + 1 (0 below the rows), then an even byte for the left button
  kListScrolled,  // ScriptedRow
  kTypingPause,
  kOwnEvent,  // the window's own control (fuzz_desk.cpp)
  kLeave,     // 0 the focus lost, else the close box
  kWindowEvents
};

// The names kNameWhole types: the fixture databases' and a few near them.
inline constexpr std::array<const char*, 12> kScriptNames = {
    "RUNNER",  "UNRACED",  "FILLER C", "ZIPPY LADY", "BLUE MOON", "ARCTIC DAWN",
    "HORSE B", "HORSE AB", "RUNNEX",   "A",          "ZZZZ",      "@"};

// A key-down: one of the keys the handlers tell apart, or any code.
Key ScriptedKey(InputScript& script);
// The byte ScriptedKey reads as `key`.
uint8_t ScriptByteOfKey(Key key);
// A row to press or scroll to: -1 .. row_count mostly, now and then far outside.
int ScriptedRow(InputScript& script, int row_count);

}  // namespace quorrel::fuzz
