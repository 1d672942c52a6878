#pragma once

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "gui/row_pictures.h"

namespace quorrel::gui {

// Draws a list box's rows as Qt's standard item delegate does: the style's
// row background and selection, the text where the style puts it in the
// style's colours, and the style's focus frame. The standard delegate lays
// out a row's text three times on every paint; here the text is laid out
// once, the same way, and its glyphs kept for the rows drawn again, and a
// row drawn again as it was is copied from its picture. Rows it cannot draw alike (a check
// box, an icon, wrapped or elided text, a style that marks the text alone)
// go to the standard delegate.
class ListRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // Lets go of the texts and pictures kept, as a list that is hidden shows
  // other rows when it is shown again.
  void Forget();

 private:
  // A row's text laid out as the style lays it out to draw it.
  struct LaidOutText {
    QList<QGlyphRun> glyphs;
    QSize size;  // of its lines, rounded as the style rounds it
    qreal height = 0;
    int lines = 0;
  };

  const LaidOutText& LayOut(const QString& text, const QFont& font, const QTextOption& option,
                            int line_width) const;
  void DrawRow(QPainter& painter, const QStyleOptionViewItem& row, const QStyle& style,
               const LaidOutText* text) const;

  // The texts laid out last, for the font, options and width they were laid
  // out with (a change of those empties it).
  mutable QCache<QString, LaidOutText> laid_out_{256};
  mutable QFont font_;
  mutable QTextOption text_option_;
  mutable int line_width_ = -1;
  mutable RowPictures pictures_;
};

}  // namespace quorrel::gui
