#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStyleOptionViewItem>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <optional>

class QPainter;

namespace quorrel::gui {

// The colour Qt fills a painted widget with before its paint, when it is
// one opaque colour, and whether the widget leaves that fill to what it
// paints (a UniformListView's viewport leaves it to its rows).
struct RowBackground {
  QColor colour;
  bool left_to_rows = false;
};
std::optional<RowBackground> BackgroundOf(QPainter& painter);
// Fills `row` with the background its widget left to it, if it left one.
void FillLeftBackground(QPainter& painter, const QRect& row);

// The pictures of the rows a list drew last, so that a row drawn again as it
// was is copied instead of drawn: a row's glyphs cost five times what copying
// its picture costs. A picture is taken where it comes out alike: the painter
// paints an image, only shifted by whole pixels, over an opaque background of
// one colour (the viewport's own), so the picture is drawn over that colour
// the same way. A row with a gradient (the focus frame of the current row)
// comes out a shade apart when it is drawn shifted, since its colours are
// worked out from where it lands: it is drawn in place and its pixels kept
// for that place only. Elsewhere rows are drawn directly.
class RowPictures {
 public:
  // Draws `row` with `draw`, which draws it as the delegate does, through a
  // picture where it can. Where its widget leaves the background to the
  // rows, every row is painted whole.
  void Paint(QPainter& painter, const QStyleOptionViewItem& row,
             const std::function<void(QPainter&)>& draw);
  void Forget() { pictures_.clear(); }

 private:
  static constexpr int kAnywhere = std::numeric_limits<int>::min();

  // What a picture was drawn from.
  struct Key {
    QString text;
    quint64 state = 0;
    qint64 palette = 0;
    int x = 0, width = 0, height = 0;
    quint64 background = 0;
    quintptr style = 0;
    int format = 0;
    // Where a picture of a row with a gradient was taken; kAnywhere else.
    int y = kAnywhere;
    QPoint device{kAnywhere, kAnywhere};

    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
      return qHashMulti(seed, key.text, key.state, key.palette, key.width, key.background,
                        key.device.y());
    }
  };

  // At most 4 MB of pictures: some 70 rows of the combination browser.
  QCache<Key, QImage> pictures_{4096};
  QFont font_;  // of the pictures kept; another font empties them
};

}  // namespace quorrel::gui
