#pragma once

#include <optional>

#include "session/keys.h"
#include "session/page_scale.h"

class QKeyEvent;

// The one place where Qt's keys meet the session's keys (the platform's
// virtual keys of session/keys.h) and its typed characters.
namespace quorrel::gui {

// The session's key of a Qt key (Qt::Key); nothing for a key it has none for.
std::optional<Key> SessionKey(int qt_key);
// The Qt key of a session key, 0 for none (for posted keys).
int QtKeyOf(Key key);

// The character a key event types, as the session's single-byte key-press
// handlers take it: printable ASCII, the control characters a keyboard
// types (Backspace, Tab, Enter, Escape, Ctrl with a letter), and any other
// character as a code above 128 so the handlers can refuse it. Nothing for a
// key that types nothing (arrows, function keys, Delete).
std::optional<char> SessionCharacter(const QKeyEvent& event);

// The scale key of a key event: Ctrl with Plus or "=" (the keypad's Plus
// too), with Minus (the keypad's too), with 0; nothing for any other key,
// and for these with Alt or Meta held as well.
std::optional<ScaleKey> ScaleKeyOf(const QKeyEvent& event);

}  // namespace quorrel::gui
