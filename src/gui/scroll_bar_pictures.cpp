#include "gui/scroll_bar_pictures.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>
#include <memory>

#include "gui/fusion_style.h"

namespace quorrel::gui {
namespace {

// The image the painter paints, pixel for pixel, untransformed but for a
// shift by whole pixels and with nothing of its own on top.
QImage* TargetImage(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QTransform shift = painter.deviceTransform();
  const bool as_is =
      image->devicePixelRatio() == 1.0 && painter.worldTransform().type() == QTransform::TxNone &&
      shift.type() <= QTransform::TxTranslate && shift.dx() == qRound(shift.dx()) &&
      shift.dy() == qRound(shift.dy()) && painter.opacity() == 1.0 &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver && !painter.hasClipping();
  return as_is ? image : nullptr;
}

}  // namespace

// Fusion draws a scroll bar from its parts' places, its state and its
// palette: the slider's place stands for the value and the range.
ScrollBarPictures::Key ScrollBarPictures::KeyOf(const QStyleOptionSlider& bar, QPainter& painter,
                                                const QImage& target, const QWidget* widget) const {
  return Key{
      .device = painter.deviceTransform().mapRect(bar.rect),
      .slider = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget),
      .state = static_cast<quint64>(bar.state.toInt()) |
               static_cast<quint64>(bar.activeSubControls.toInt() & 0xFF) << 32 |
               static_cast<quint64>(bar.subControls.toInt() & 0xFF) << 40 |
               static_cast<quint64>(bar.orientation) << 48 |
               static_cast<quint64>(bar.direction) << 51 |
               static_cast<quint64>(bar.upsideDown) << 54 |
               static_cast<quint64>(bar.palette.currentColorGroup()) << 55,
      .palette = bar.palette.cacheKey(),
      .format = target.format(),
  };
}

ScrollBarPictures::ScrollBarPictures()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

bool ScrollBarPictures::Applies() { return DrawsAsFusion(*QApplication::style()); }

void ScrollBarPictures::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  QImage* target = painter != nullptr ? TargetImage(*painter) : nullptr;
  // A transient scroll bar fades and grows in steps of its own.
  if (control != CC_ScrollBar || bar == nullptr || target == nullptr ||
      styleHint(SH_ScrollBar_Transient, option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect device = painter->deviceTransform().mapRect(bar->rect);
  const Key key = KeyOf(*bar, *painter, *target, widget);
  const QRegion clip = painter->paintEngine()->systemClip();
  const bool whole =
      (clip.isEmpty() || (QRegion(device) - clip).isEmpty()) && target->rect().contains(device);
  const QImage* picture = pictures_.object(key);
  if (picture == nullptr && whole) picture = DrawnInPieces(*bar, *painter, *target, device, widget);
  if (picture == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  // In pieces: through a clip of many rectangles Qt hands an image of 96
  // rows or more to its thread pool and waits for it.
  for (int top = 0; top < picture->height(); top += kRowsAPiece)
    painter->drawImage(bar->rect.topLeft() + QPoint(0, top), *picture,
                       QRect(0, top, picture->width(), kRowsAPiece));
  painter->restore();
}

// Fusion fills and strokes the groove over the bar's height, which Qt hands
// to its thread pool from 96 rows on; drawn into images of fewer rows, over
// the pixels the bar lands on, it is drawn on this thread. The pieces keep
// the target's columns and their own rows' offset whole, so the bar's
// gradients, which run across it, land on the same pixels.
const QImage* ScrollBarPictures::DrawnInPieces(const QStyleOptionSlider& bar, QPainter& painter,
                                               const QImage& target, const QRect& device,
                                               const QWidget* widget) const {
  const Key key = KeyOf(bar, painter, target, widget);
  auto picture = std::make_unique<QImage>(device.size(), target.format());
  const QTransform on_target = painter.deviceTransform();
  for (int top = 0; top < device.height(); top += kRowsAPiece) {
    const QRect rows(0, device.top() + top, device.right() + 1,
                     std::min(kRowsAPiece, device.height() - top));
    QImage piece = target.copy(rows);
    {
      QPainter on_piece(&piece);
      // The state the bar's painter starts with, which the drawing may use.
      on_piece.setPen(painter.pen());
      on_piece.setBrush(painter.brush());
      on_piece.setFont(painter.font());
      on_piece.setBackground(painter.background());
      on_piece.setBackgroundMode(painter.backgroundMode());
      on_piece.setLayoutDirection(painter.layoutDirection());
      on_piece.setRenderHints(painter.renderHints());
      on_piece.setTransform(on_target * QTransform::fromTranslate(0, -rows.top()));
      QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &on_piece, widget);
    }
    QPainter on_picture(picture.get());
    on_picture.setCompositionMode(QPainter::CompositionMode_Source);
    on_picture.drawImage(QPoint(0, top), piece,
                         QRect(device.left(), 0, device.width(), rows.height()));
  }
  const QImage* kept = picture.get();
  if (!pictures_.insert(key, picture.release(), std::max<qsizetype>(1, kept->sizeInBytes() / 1024)))
    return nullptr;
  return kept;
}

}  // namespace quorrel::gui
