#include "gui/key_translation.h"

#include <QKeyEvent>
#include <array>
#include <utility>

#include "session/keys.h"

namespace quorrel::gui {
namespace {

constexpr std::array<std::pair<int, int>, 17> kKeys = {{
    {Qt::Key_Backspace, keys::kBackspace},
    {Qt::Key_Tab, keys::kTab},
    {Qt::Key_Backtab, keys::kTab},
    {Qt::Key_Return, keys::kEnter},
    {Qt::Key_Enter, keys::kEnter},
    {Qt::Key_Shift, keys::kShift},
    {Qt::Key_Escape, keys::kEscape},
    {Qt::Key_PageUp, keys::kPageUp},
    {Qt::Key_PageDown, keys::kPageDown},
    {Qt::Key_End, keys::kEnd},
    {Qt::Key_Home, keys::kHome},
    {Qt::Key_Left, keys::kLeft},
    {Qt::Key_Up, keys::kUp},
    {Qt::Key_Right, keys::kRight},
    {Qt::Key_Down, keys::kDown},
    {Qt::Key_Space, ' '},
    {Qt::Key_Delete, 46},  // the platform's virtual key of Delete
}};

}  // namespace

int SessionKeyCode(int qt_key) {
  for (const auto& [qt, session] : kKeys)
    if (qt == qt_key) return session;
  // Letters and digits have the same codes on both sides; F1..F12 follow each other.
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return qt_key;
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return keys::kF1 + (qt_key - Qt::Key_F1);
  return 0;
}

int QtKeyOf(int session_key) {
  for (const auto& [qt, session] : kKeys)
    if (session == session_key) return qt;
  if ((session_key >= 'A' && session_key <= 'Z') || (session_key >= '0' && session_key <= '9'))
    return session_key;
  if (session_key >= keys::kF1 && session_key <= keys::kF12)
    return Qt::Key_F1 + (session_key - keys::kF1);
  return 0;
}

std::optional<char> SessionCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const char16_t c = text.at(0).unicode();
  if (c == 127) return std::nullopt;  // Delete edits; it types nothing
  if (c < 128) return static_cast<char>(c);
  return static_cast<char>(c < 256 ? c : 0xFF);
}

}  // namespace quorrel::gui
