#include "gui/scroll_bar_pictures.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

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
  // Fusion draws a scroll bar from its parts' places, its state and its
  // palette: the slider's place stands for the value and the range.
  const Key key{
      .device = device,
      .slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget),
      .state = static_cast<quint64>(bar->state.toInt()) |
               static_cast<quint64>(bar->activeSubControls.toInt() & 0xFF) << 32 |
               static_cast<quint64>(bar->subControls.toInt() & 0xFF) << 40 |
               static_cast<quint64>(bar->orientation) << 48 |
               static_cast<quint64>(bar->direction) << 51 |
               static_cast<quint64>(bar->upsideDown) << 54 |
               static_cast<quint64>(bar->palette.currentColorGroup()) << 55,
      .palette = bar->palette.cacheKey(),
      .format = target->format(),
  };
  if (const QImage* picture = pictures_.object(key)) {
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    // In pieces: through a clip of many rectangles Qt hands an image of 96
    // rows or more to its thread pool and waits for it.
    constexpr int kRowsAPiece = 64;
    for (int top = 0; top < picture->height(); top += kRowsAPiece)
      painter->drawImage(bar->rect.topLeft() + QPoint(0, top), *picture,
                         QRect(0, top, picture->width(), kRowsAPiece));
    painter->restore();
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  const QRegion clip = painter->paintEngine()->systemClip();
  const bool whole = clip.isEmpty() || (QRegion(device) - clip).isEmpty();
  if (!whole || !target->rect().contains(device)) return;
  auto* picture = new QImage(target->copy(device));
  pictures_.insert(key, picture, std::max<qsizetype>(1, picture->sizeInBytes() / 1024));
}

}  // namespace quorrel::gui
