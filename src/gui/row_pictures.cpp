#include "gui/row_pictures.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <memory>
#include <optional>

namespace quorrel::gui {
namespace {

// The image the painter paints, when it paints one of the formats a
// picture is taken in, pixel for pixel.
const QImage* TargetImage(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  const bool format = image->format() == QImage::Format_ARGB32_Premultiplied ||
                      image->format() == QImage::Format_RGB32;
  return format && image->devicePixelRatio() == 1.0 ? image : nullptr;
}

// The colour Qt fills the painted widget with before it paints it, when that
// is one opaque colour.
std::optional<QColor> Background(QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Widget) return std::nullopt;
  const auto* widget = static_cast<const QWidget*>(device);
  if (!widget->autoFillBackground() || widget->testAttribute(Qt::WA_OpaquePaintEvent) ||
      widget->testAttribute(Qt::WA_NoSystemBackground) ||
      widget->testAttribute(Qt::WA_StyledBackground))
    return std::nullopt;
  const QBrush brush = widget->palette().brush(widget->backgroundRole());
  if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return std::nullopt;
  return brush.color();
}

// Whether what the painter paints lands shifted by whole pixels only, with
// nothing of its own on top (opacity, composition, clip).
bool PaintsAsIs(const QPainter& painter) {
  const QTransform device = painter.deviceTransform();
  return painter.worldTransform().type() == QTransform::TxNone &&
         device.type() <= QTransform::TxTranslate && device.dx() == qRound(device.dx()) &&
         device.dy() == qRound(device.dy()) && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
         !painter.hasClipping();
}

// Whether the row is drawn with solid colours only. A gradient (the focus
// frame's, or a palette's) comes out a shade apart when it is drawn shifted,
// since its colours are worked out from where it lands.
bool SolidFills(const QStyleOptionViewItem& row) {
  if (row.state & QStyle::State_HasFocus) return false;
  if (!(row.state & QStyle::State_Selected)) return true;
  const QPalette::ColorGroup group =
      (row.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  return row.palette.brush(group, QPalette::Highlight).style() == Qt::SolidPattern;
}

// The state a painter of a widget starts with, which the drawing may use.
void TakeStateOf(const QPainter& from, QPainter& to) {
  to.setPen(from.pen());
  to.setBrush(from.brush());
  to.setBrushOrigin(from.brushOrigin());
  to.setFont(from.font());
  to.setBackground(from.background());
  to.setBackgroundMode(from.backgroundMode());
  to.setLayoutDirection(from.layoutDirection());
  to.setRenderHints(from.renderHints());
}

}  // namespace

void RowPictures::Paint(QPainter& painter, const QStyleOptionViewItem& row,
                        const std::function<void(QPainter&)>& draw) {
  const QImage* target = TargetImage(painter);
  const std::optional<QColor> background = Background(painter);
  if (target == nullptr || !background || row.rect.isEmpty() || !PaintsAsIs(painter) ||
      !SolidFills(row)) {
    draw(painter);
    return;
  }
  if (row.font != font_) {
    pictures_.clear();
    font_ = row.font;
  }
  const Key key{
      .text = row.text,
      .state = static_cast<quint64>(row.state.toInt()) |
               static_cast<quint64>(row.features.toInt() & 0xFF) << 32 |
               static_cast<quint64>(row.direction) << 40 |
               static_cast<quint64>(row.displayAlignment.toInt() & 0xFFF) << 44 |
               static_cast<quint64>(row.textElideMode) << 56 |
               static_cast<quint64>(row.showDecorationSelected) << 60 |
               static_cast<quint64>(row.palette.currentColorGroup()) << 61 |
               static_cast<quint64>(row.widget != nullptr && row.widget->isEnabled()) << 63,
      .palette = row.palette.cacheKey(),
      .x = row.rect.x(),
      .width = row.rect.width(),
      .height = row.rect.height(),
      .background = background->rgba64(),
      .style = reinterpret_cast<quintptr>(row.widget != nullptr ? row.widget->style() : nullptr),
      .format = target->format(),
  };
  const QImage* picture = pictures_.object(key);
  if (picture == nullptr) {
    auto drawn = std::make_unique<QImage>(row.rect.size(), target->format());
    drawn->fill(*background);
    {
      QPainter on_picture(drawn.get());
      TakeStateOf(painter, on_picture);
      on_picture.translate(-row.rect.topLeft());
      draw(on_picture);
    }
    // Every pixel is opaque, so the picture is copied rather than blended.
    if (drawn->format() == QImage::Format_ARGB32_Premultiplied)
      drawn->reinterpretAsFormat(QImage::Format_RGB32);
    picture = drawn.get();
    const auto cost = static_cast<qsizetype>(std::max<qsizetype>(1, drawn->sizeInBytes() / 1024));
    if (!pictures_.insert(key, drawn.release(), cost)) {
      draw(painter);
      return;
    }
  }
  painter.drawImage(row.rect.topLeft(), *picture);
}

}  // namespace quorrel::gui
