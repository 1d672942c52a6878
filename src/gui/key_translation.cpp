/*
 * Translates between Qt's keys and the session's through one table and a few code ranges, keeping
 * no state; typed characters and scale keys are read from the key event alone.
 */
#include "gui/key_translation.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace quorrel::gui {
namespace {

// Order matters: QtKeyOf takes the first match, so kTab gives Key_Tab rather than Key_Backtab, and
// kEnter gives Key_Return.
constexpr std::array<std::pair<int, Key>, 17> kKeys = {{
    {Qt::Key_Backspace, Key::kBackspace},
    {Qt::Key_Tab, Key::kTab},
    {Qt::Key_Backtab, Key::kTab},
    {Qt::Key_Return, Key::kEnter},
    {Qt::Key_Enter, Key::kEnter},
    {Qt::Key_Shift, Key::kShift},
    {Qt::Key_Escape, Key::kEscape},
    {Qt::Key_PageUp, Key::kPageUp},
    {Qt::Key_PageDown, Key::kPageDown},
    {Qt::Key_End, Key::kEnd},
    {Qt::Key_Home, Key::kHome},
    {Qt::Key_Left, Key::kLeft},
    {Qt::Key_Up, Key::kUp},
    {Qt::Key_Right, Key::kRight},
    {Qt::Key_Down, Key::kDown},
    {Qt::Key_Space, static_cast<Key>(' ')},
    {Qt::Key_Delete, static_cast<Key>(46)},  // the platform's virtual key of Delete
}};

}  // namespace

std::optional<Key> SessionKey(int qt_key) {
  for (const auto& [qt, session] : kKeys)
    if (qt == qt_key) return session;
  // Letters and digits have the same codes on both sides; F1..F12 follow each other.
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return static_cast<Key>(qt_key);
  // FunctionKey is given a number from 1: Key_F5 is 4 past Key_F1, so it passes 5.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return FunctionKey(qt_key - Qt::Key_F1 + 1);
  return std::nullopt;
}

int QtKeyOf(Key key) {
  for (const auto& [qt, session] : kKeys)
    if (session == key) return qt;
  const int code = KeyCode(key);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (key >= Key::kF1 && key <= Key::kF12) return Qt::Key_F1 + (code - KeyCode(Key::kF1));
  return 0;
}

std::optional<char> SessionCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  // Only the first UTF-16 unit counts; a surrogate ends as 0xFF below.
  const char16_t c = text.at(0).unicode();
  if (c == 127) return std::nullopt;  // Delete edits; it types nothing
  if (c < 128) return static_cast<char>(c);
  // 0xE9 keeps its code, while 0x20AC becomes 0xFF rather than being cut to 0xAC; where char is
  // signed, both come out negative.
  return static_cast<char>(c < 256 ? c : 0xFF);
}

std::optional<ScaleKey> ScaleKeyOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  // Shift and the keypad flag are not tested, so Plus typed with Shift still counts.
  if (!held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::AltModifier) ||
      held.testFlag(Qt::MetaModifier))
    return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ScaleKey::kLarger;
    case Qt::Key_Minus:
      return ScaleKey::kSmaller;
    case Qt::Key_0:
      return ScaleKey::kDesigned;
    default:
      return std::nullopt;
  }
}

}  // namespace quorrel::gui
