#include "gui/key_translation.h"

#include <QKeyEvent>
#include <QTest>

#include "session/keys.h"

namespace quorrel {

class KeyTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void QtKeysBecomeTheSessionsKeyCodesAndBack() {
    const std::pair<int, int> cases[] = {
        {Qt::Key_Return, keys::kEnter},
        {Qt::Key_Enter, keys::kEnter},
        {Qt::Key_Escape, keys::kEscape},
        {Qt::Key_Tab, keys::kTab},
        {Qt::Key_Backspace, keys::kBackspace},
        {Qt::Key_Shift, keys::kShift},
        {Qt::Key_Home, keys::kHome},
        {Qt::Key_End, keys::kEnd},
        {Qt::Key_PageUp, keys::kPageUp},
        {Qt::Key_PageDown, keys::kPageDown},
        {Qt::Key_Left, keys::kLeft},
        {Qt::Key_Up, keys::kUp},
        {Qt::Key_Right, keys::kRight},
        {Qt::Key_Down, keys::kDown},
        {Qt::Key_F1, keys::kF1},
        {Qt::Key_F2, keys::kF2},
        {Qt::Key_F5, keys::kF5},
        {Qt::Key_F9, keys::kF9},
        {Qt::Key_F10, keys::kF10},
        {Qt::Key_F11, keys::kF11},
        {Qt::Key_F12, keys::kF12},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_Space, ' '},
    };
    for (const auto& [qt, session] : cases) {
      QCOMPARE(gui::SessionKeyCode(qt), session);
      if (qt != Qt::Key_Enter) QCOMPARE(gui::QtKeyOf(session), qt);
    }
    // Keys the session has no code for.
    for (const int qt :
         {int(Qt::Key_F13), int(Qt::Key_Insert), int(Qt::Key_Control), int(Qt::Key_unknown)})
      QCOMPARE(gui::SessionKeyCode(qt), 0);
  }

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
