/*
 * Decodes script bytes into keys and rows, and finds a key's byte again, through one table whose
 * order fixes what saved scripts mean.
 */
#include "session_script.h"

#include <array>

namespace quorrel::fuzz {

namespace {

constexpr std::array kKeys = {Key::kEnter, Key::kHome,   Key::kEnd,   Key::kLeft,   Key::kRight,
                              Key::kUp,    Key::kDown,   Key::kF1,    Key::kF2,     Key::kF5,
                              Key::kF9,    Key::kF10,    Key::kF11,   Key::kF12,    Key::kBackspace,
                              Key::kTab,   Key::kEscape, Key::kShift, Key::kPageUp, Key::kPageDown};

}  // namespace

Key ScriptedKey(InputScript& script) {
  // With 20 keys the byte is taken modulo 21, and 20 means a raw key code follows.
  const int k = script.Choose(static_cast<int>(kKeys.size()) + 1);
  if (k < static_cast<int>(kKeys.size())) return kKeys[static_cast<std::size_t>(k)];
  return static_cast<Key>(script.Next());
}

uint8_t ScriptByteOfKey(Key key) {
  for (std::size_t k = 0; k < kKeys.size(); ++k)
    if (kKeys[k] == key) return static_cast<uint8_t>(k);
  return 0;
}

int ScriptedRow(InputScript& script, int row_count) {
  // With 30 rows, 0 gives -1, 31 gives 30 and 32 gives -1 again; 250 gives 1000250.
  const int b = script.Next();
  if (b >= 250) return b == 255 ? -1000000 : 1000000 + b;
  return b % (row_count + 2) - 1;
}

}  // namespace quorrel::fuzz
