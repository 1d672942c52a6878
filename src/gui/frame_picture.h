#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <array>
#include <functional>

class QFrame;
class QPainter;

namespace quorrel::gui {

// A frame's border drawn once into four strips (top, bottom, left, right)
// and copied from them after, while nothing it is drawn from changes: the
// sunken panel of a list box is drawn with lines a pixel at a time, a sixth
// of what repainting a list of 31 rows costs. The strips hold exactly the
// pixels the border sets, opaque, over nothing; a border drawn in partly
// transparent colours is drawn directly each time.
class FramePicture {
 public:
  // Paints the border of `frame` that `draw` (QFrame::drawFrame) draws.
  void Paint(QPainter& painter, const QFrame& frame, const std::function<void(QPainter&)>& draw);
  void Forget();

 private:
  struct Source {
    QRect rect;
    QRect frame_rect;
    int style = 0;
    int width = 0;
    quint64 state = 0;
    qint64 palette = 0;
    quintptr drawn_by = 0;  // the style

    bool operator==(const Source&) const = default;
  };

  // Draws the border into strips; false when they would not come out alike.
  bool Take(const QFrame& frame, const std::function<void(QPainter&)>& draw);

  Source source_;
  bool known_ = false;  // source_ was looked at
  bool alike_ = false;  // and its strips come out alike
  std::array<QImage, 4> strips_;
  std::array<QRect, 4> places_;
};

}  // namespace quorrel::gui
