#pragma once

#include <QCache>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStyleOptionViewItem>
#include <QtGlobal>
#include <functional>

class QPainter;

namespace quorrel::gui {

// The pictures of the rows a list drew last, so that a row drawn again as it
// was is copied instead of drawn: a row's glyphs cost five times what copying
// its picture costs. A picture is taken where it comes out alike: the painter
// paints an image, only shifted by whole pixels, over an opaque background of
// one colour (the viewport's own, which Qt fills in first), so the picture is
// drawn over that colour the same way, and the row has no gradient (the
// focus frame of the current row has one). Elsewhere rows are drawn directly.
class RowPictures {
 public:
  // Draws `row` with `draw`, which draws it as the delegate does, through a
  // picture where it can.
  void Paint(QPainter& painter, const QStyleOptionViewItem& row,
             const std::function<void(QPainter&)>& draw);
  void Forget() { pictures_.clear(); }

 private:
  // What a picture was drawn from.
  struct Key {
    QString text;
    quint64 state = 0;
    qint64 palette = 0;
    int x = 0, width = 0, height = 0;
    quint64 background = 0;
    quintptr style = 0;
    int format = 0;

    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
      return qHashMulti(seed, key.text, key.state, key.palette, key.width, key.background);
    }
  };

  // At most 4 MB of pictures: some 70 rows of the combination browser.
  QCache<Key, QImage> pictures_{4096};
  QFont font_;  // of the pictures kept; another font empties them
};

}  // namespace quorrel::gui
