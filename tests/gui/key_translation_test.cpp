/*
 * Checks the mapping between Qt's keys and the session's in both directions: key codes through
 * SessionKey and QtKeyOf, typed text through SessionCharacter. Each test is a table of cases that
 * a loop runs through these functions, with no window and no session, so a new key needs only a
 * row in its table.
 */
#include "gui/key_translation.h"

#include <QKeyEvent>
#include <QTest>

#include "session/keys.h"

namespace quorrel {

class KeyTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void QtKeysBecomeTheSessionsKeyCodesAndBack() {
    const std::pair<int, Key> cases[] = {
        {Qt::Key_Return, Key::kEnter},
        {Qt::Key_Enter, Key::kEnter},
        {Qt::Key_Escape, Key::kEscape},
        {Qt::Key_Tab, Key::kTab},
        {Qt::Key_Backspace, Key::kBackspace},
        {Qt::Key_Shift, Key::kShift},
        {Qt::Key_Home, Key::kHome},
        {Qt::Key_End, Key::kEnd},
        {Qt::Key_PageUp, Key::kPageUp},
        {Qt::Key_PageDown, Key::kPageDown},
        {Qt::Key_Left, Key::kLeft},
        {Qt::Key_Up, Key::kUp},
        {Qt::Key_Right, Key::kRight},
        {Qt::Key_Down, Key::kDown},
        {Qt::Key_F1, Key::kF1},
        {Qt::Key_F2, Key::kF2},
        {Qt::Key_F5, Key::kF5},
        {Qt::Key_F9, Key::kF9},
        {Qt::Key_F10, Key::kF10},
        {Qt::Key_F11, Key::kF11},
        {Qt::Key_F12, Key::kF12},
        {Qt::Key_A, static_cast<Key>('A')},
        {Qt::Key_Z, static_cast<Key>('Z')},
        {Qt::Key_0, static_cast<Key>('0')},
        {Qt::Key_Space, static_cast<Key>(' ')},
    };
    for (const auto& [qt, session] : cases) {
      QCOMPARE(gui::SessionKey(qt), std::optional<Key>(session));
      // Return and the keypad's Enter both become kEnter, so the way back can give only one of
      // them, Qt::Key_Return. Without this exception the second row would fail.
      if (qt != Qt::Key_Enter) QCOMPARE(gui::QtKeyOf(session), qt);
    }
    // Keys the session has no key for.
    for (const int qt :
         {int(Qt::Key_F13), int(Qt::Key_Insert), int(Qt::Key_Control), int(Qt::Key_unknown)})
      QVERIFY(!gui::SessionKey(qt).has_value());
  }

  // The character follows the event's text, not its key: Key_A gives 'a' for the text "a" and byte
  // 1 for Ctrl+A. Delete carries a text, 0x7F, and still types nothing.
  void TypedCharactersAreTheSessionsSingleBytes() {
    const struct {
      int key;
      QString text;
      std::optional<char> typed;
    } cases[] = {
        {Qt::Key_A, "a", 'a'},
        {Qt::Key_Apostrophe, "'", '\''},
        {Qt::Key_Return, "\r", '\r'},
        {Qt::Key_Escape, "\x1b", '\x1b'},
        {Qt::Key_Backspace, "\b", '\b'},
        {Qt::Key_A, "\x01", '\x01'},  // Ctrl+A
        {Qt::Key_Eacute, "é", '\xE9'},
        {Qt::Key_unknown, "€", '\xFF'},  // beyond one byte: above 128, so refused
        {Qt::Key_Delete, "\x7f", std::nullopt},
        {Qt::Key_Left, "", std::nullopt},
        {Qt::Key_F2, "", std::nullopt},
    };
    for (const auto& c : cases) {
      const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
      QCOMPARE(gui::SessionCharacter(event), c.typed);
    }
  }
};

}  // namespace quorrel

QTEST_MAIN(quorrel::KeyTranslationTest)
#include "key_translation_test.moc"
