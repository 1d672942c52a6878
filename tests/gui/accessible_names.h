#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

// What a screen reader hears of a window: its faults as lines of text, so a
// test shows every control that a listener could not use.
namespace quorrel::testing {

// The text a control shows on itself, which is also a fine name for it.
inline QString ShownText(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  return {};
}

// A name reads like an identifier when one of its words runs words
// together in CamelCase ("NameEdit", "TNoSuchCOMBO"), starts with the class
// prefix T before a capital and a small letter ("TSplash"), holds an
// underscore, or has digits between letters ("f9label"); or when it is the
// control's design name (objectName) and the control does not show it
// ("GLASS").
inline bool NamedLikeAnIdentifier(const QString& name, const QWidget& widget) {
  static const QRegularExpression kIdentifier(
      QStringLiteral("[a-z][A-Z]|\\bT[A-Z][a-z]|_|[A-Za-z][0-9]+[A-Za-z]"));
  if (kIdentifier.match(name).hasMatch()) return true;
  return name == widget.objectName() && ShownText(widget).trimmed() != name.trimmed();
}

inline QString Describe(const QWidget& widget, const QString& name) {
  return QStringLiteral("%1 %2 heard as \"%3\"")
      .arg(QLatin1String(widget.metaObject()->className()), widget.objectName(), name);
}

// Walks the accessible tree below `node`: every visible control (not Qt's
// own inner parts, named "qt_...", nor the rows of a list, which are read by
// their text) has a name that is not empty and not like an identifier.
inline void CheckControls(QAccessibleInterface* node, QStringList& faults) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    auto* widget = qobject_cast<QWidget*>(child->object());
    if (widget == nullptr || !widget->isVisible() ||
        widget->objectName().startsWith(QLatin1String("qt_")))
      continue;
    const QString name = child->text(QAccessible::Name);
    if (name.trimmed().isEmpty() || NamedLikeAnIdentifier(name, *widget))
      faults.append(Describe(*widget, name));
    CheckControls(child, faults);
  }
}

// The window is heard by its caption, and so is each of its controls by a
// name a person can use. Empty when all is well.
inline QStringList AccessibleNameFaults(QWidget& window) {
  QStringList faults;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  if (root == nullptr)
    return {QStringLiteral("%1 has no accessible interface").arg(window.objectName())};
  const QString name = root->text(QAccessible::Name);
  if (name.trimmed().isEmpty() || name != window.windowTitle())
    faults.append(QStringLiteral("window %1 captioned \"%2\" heard as \"%3\"")
                      .arg(window.objectName(), window.windowTitle(), name));
  CheckControls(root, faults);
  return faults;
}

}  // namespace quorrel::testing
