/*
 * Paints list rows along two paths: plain rows of at most one line are drawn here, and the others
 * go to QStyledItemDelegate. For a plain row, paint() takes the text's glyphs from LayOut(), which
 * keeps them by text, and hands DrawRow() to the picture store as the way to draw the row. Both
 * stores are mutable because painting is const, and Forget() lets go of both.
 */
#include "gui/list_row_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include "gui/fusion_style.h"

namespace quorrel::gui {
namespace {

// Whether the row is one the style draws as the background, one line of
// text over the whole row and the focus frame, the way QCommonStyle draws a
// list row (Fusion keeps it).
bool PlainRow(const QStyleOptionViewItem& row, const QStyle& style) {
  constexpr auto kOwnParts = QStyleOptionViewItem::HasCheckIndicator |
                             QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
  // Each condition rules out a look DrawRow() does not produce; an elide mode, for one, would
  // shorten a text that is drawn here at full length.
  return (row.features & kOwnParts) == 0 && row.textElideMode == Qt::ElideNone &&
         row.showDecorationSelected && row.decorationPosition == QStyleOptionViewItem::Left &&
         !(row.state & QStyle::State_Editing) && DrawsAsFusion(style);
}

QTextOption RowTextOption(const QStyleOptionViewItem& row) {
  QTextOption option;
  // Lines break only at explicit separators, so a text wider than the row still counts as one line
  // and is cut off by DrawRow()'s clip.
  option.setWrapMode(QTextOption::ManualWrap);
  option.setTextDirection(row.direction);
  option.setAlignment(QStyle::visualAlignment(row.direction, row.displayAlignment));
  return option;
}

// Compares just the three settings RowTextOption() makes; another one set there has to be compared
// here too, or LayOut() would return glyphs laid out under the old value.
bool SameLayout(const QTextOption& a, const QTextOption& b) {
  return a.wrapMode() == b.wrapMode() && a.textDirection() == b.textDirection() &&
         a.alignment() == b.alignment();
}

}  // namespace

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // The text, font and features come from the index, so the copy is filled in before PlainRow()
  // reads it.
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  const QWidget* widget = row.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  if (!PlainRow(row, *style)) {
    FillLeftBackground(*painter, option.rect);
    // The standard delegate fills in a copy of its own from the index, so it is given the option
    // as it came.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The text rectangle of QCommonStyle's CE_ItemViewItem is the whole row.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect text_rect = row.rect.adjusted(margin, 0, -margin, 0);
  // The pointer leads into laid_out_, where a later LayOut() may evict the entry, so it must not
  // be kept beyond this paint.
  const LaidOutText* text =
      row.text.isEmpty() ? nullptr
                         : &LayOut(row.text, row.font, RowTextOption(row), text_rect.width());
  if (text != nullptr && text->lines != 1) {
    FillLeftBackground(*painter, option.rect);
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  pictures_.Paint(*painter, row, [&](QPainter& on) { DrawRow(on, row, *style, text); });
}

// As QCommonStyle's CE_ItemViewItem: the background, the text, the focus frame.
void ListRowDelegate::DrawRow(QPainter& painter, const QStyleOptionViewItem& row,
                              const QStyle& style, const LaidOutText* text) const {
  const QWidget* widget = row.widget;
  // Has to match the margin in paint(): the glyphs were aligned within that width, and another one
  // here would shift centred or right-aligned text.
  const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect text_rect = row.rect.adjusted(margin, 0, -margin, 0);
  painter.save();
  painter.setClipRect(row.rect);
  style.drawPrimitive(QStyle::PE_PanelItemViewItem, &row, &painter, widget);
  const bool selected = (row.state & QStyle::State_Selected) != 0;
  if (text != nullptr) {
    QPalette::ColorGroup group =
        (row.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // Only an enabled row can become Inactive; a disabled one keeps its Disabled colours whether
    // or not its window is active.
    if (group == QPalette::Normal && !(row.state & QStyle::State_Active))
      group = QPalette::Inactive;
    painter.setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Where the style's elision puts a line it centres in the rectangle; a
    // line wholly above the rectangle is left out.
    const QRect centred =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, row.displayAlignment, text->size, text_rect);
    if (text->height + centred.top() > text_rect.top()) {
      // The glyphs already carry their horizontal alignment from the layout, so x is the
      // rectangle's left edge; taking centred.left() would apply the alignment twice.
      const QPointF at(text_rect.x(), centred.top());
      for (const QGlyphRun& glyphs : text->glyphs) painter.drawGlyphRun(at, glyphs);
    }
  }
  if (row.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect frame;
    // Copies the part common to all style options, such as the state and palette; the rectangle
    // and background are then set for the frame.
    frame.QStyleOption::operator=(row);
    frame.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &row, widget);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        (row.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        row.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, widget);
  }
  painter.restore();
}

void ListRowDelegate::Forget() {
  laid_out_.clear();
  pictures_.Forget();
}

const ListRowDelegate::LaidOutText& ListRowDelegate::LayOut(const QString& text, const QFont& font,
                                                            const QTextOption& option,
                                                            int line_width) const {
  // The cache is keyed by text alone, so all its entries must share one font, option set and
  // width. The width counts even for unwrapped text, since the aligned glyph positions depend on
  // it.
  if (font != font_ || line_width != line_width_ || !SameLayout(option, text_option_)) {
    laid_out_.clear();
    font_ = font;
    text_option_ = option;
    line_width_ = line_width;
  }
  if (const LaidOutText* known = laid_out_.object(text)) return *known;
  // As the style lays out a row's text to draw it: lines of the rectangle's
  // width one under the other.
  QTextLayout layout(text, font);
  layout.setTextOption(option);
  auto* laid_out = new LaidOutText;
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(line_width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    ++laid_out->lines;
  }
  layout.endLayout();
  laid_out->glyphs = layout.glyphRuns();
  laid_out->size = layout.boundingRect().size().toSize();
  laid_out->height = height;
  // The cache owns the entry from here on. Each costs the default 1 of 256, so the insertion may
  // evict the least recently used text but not this new one, and the reference returned is valid.
  laid_out_.insert(text, laid_out);
  return *laid_out;
}

}  // namespace quorrel::gui
