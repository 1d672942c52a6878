/*
 * Follows a chain of proxy styles down to the innermost style and compares its name with Fusion's,
 * ignoring case.
 */
#include "gui/fusion_style.h"

#include <QProxyStyle>
#include <QStyle>

namespace quorrel::gui {

bool DrawsAsFusion(const QStyle& style) {
  const QStyle* base = &style;
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(base)) base = proxy->baseStyle();
  return base != nullptr && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

}  // namespace quorrel::gui
