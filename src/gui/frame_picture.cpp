#include "gui/frame_picture.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOption>

namespace quorrel::gui {
namespace {

// Whether every pixel of `image` in `area` is wholly there or not at all.
bool OpaqueOrEmpty(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha != 0 && alpha != 255) return false;
    }
  }
  return true;
}

}  // namespace

void FramePicture::Paint(QPainter& painter, const QFrame& frame,
                         const std::function<void(QPainter&)>& draw) {
  QStyleOption option;
  option.initFrom(&frame);
  const Source source{
      .rect = frame.rect(),
      .frame_rect = frame.frameRect(),
      .style = frame.frameStyle(),
      .width = frame.frameWidth(),
      .state = static_cast<quint64>(option.state.toInt()) |
               static_cast<quint64>(option.direction) << 32 |
               static_cast<quint64>(frame.palette().currentColorGroup()) << 34,
      .palette = frame.palette().cacheKey(),
      .drawn_by = reinterpret_cast<quintptr>(frame.style()),
  };
  if (!known_ || !(source == source_)) {
    source_ = source;
    known_ = true;
    alike_ = Take(frame, draw);
  }
  if (!alike_) {
    draw(painter);
    return;
  }
  // In pieces: Qt hands an image drawn through a clip of many rectangles to
  // its thread pool by rows, 96 rows or more at a time, and waits for it.
  constexpr int kRowsAPiece = 64;
  for (std::size_t i = 0; i < strips_.size(); ++i)
    for (int top = 0; top < strips_[i].height(); top += kRowsAPiece)
      painter.drawImage(places_[i].topLeft() + QPoint(0, top), strips_[i],
                        QRect(0, top, strips_[i].width(), kRowsAPiece));
}

void FramePicture::Forget() {
  known_ = false;
  alike_ = false;
  strips_ = {};
}

bool FramePicture::Take(const QFrame& frame, const std::function<void(QPainter&)>& draw) {
  const QRect all = frame.rect();
  const int width = frame.frameWidth();
  if (all.isEmpty() || width <= 0 || 2 * width >= all.width() || 2 * width >= all.height())
    return false;
  QImage drawn(all.size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    // As a painter of the widget starts.
    QPainter on(&drawn);
    on.setPen(QPen(frame.palette().color(frame.foregroundRole())));
    on.setBackground(frame.palette().brush(frame.backgroundRole()));
    on.setFont(frame.font());
    on.setLayoutDirection(frame.layoutDirection());
    draw(on);
  }
  places_ = {QRect(0, 0, all.width(), width), QRect(0, all.height() - width, all.width(), width),
             QRect(0, width, width, all.height() - 2 * width),
             QRect(all.width() - width, width, width, all.height() - 2 * width)};
  // The border sets only pixels of itself, and those wholly.
  const QRect inside = all.adjusted(width, width, -width, -width);
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qAlpha(line[x]) != 0) return false;
  }
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (!OpaqueOrEmpty(drawn, places_[i])) return false;
    strips_[i] = drawn.copy(places_[i]);
  }
  return true;
}

}  // namespace quorrel::gui
