#include "gui/scale_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "gui/key_translation.h"

namespace quorrel::gui {

ScaleKeys::ScaleKeys(QObject* parent, std::function<void(ScaleKey)> pressed)
    : QObject(parent), pressed_(std::move(pressed)) {}

bool ScaleKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
    return false;
  const std::optional<ScaleKey> key = ScaleKeyOf(static_cast<const QKeyEvent&>(*event));
  if (!key) return false;
  // A shortcut of the control (a line edit's own Ctrl keys) would take the
  // key first: claiming the override brings the key press here.
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  pressed_(*key);
  return true;
}

}  // namespace quorrel::gui
