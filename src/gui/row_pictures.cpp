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

}  // namespace

std::optional<RowBackground> BackgroundOf(QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Widget) return std::nullopt;
  const auto* widget = static_cast<const QWidget*>(device);
  if (!widget->autoFillBackground() || widget->testAttribute(Qt::WA_NoSystemBackground) ||
      widget->testAttribute(Qt::WA_StyledBackground))
    return std::nullopt;
  const QBrush brush = widget->palette().brush(widget->backgroundRole());
  if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return std::nullopt;
  return RowBackground{brush.color(), widget->testAttribute(Qt::WA_OpaquePaintEvent)};
}

void FillLeftBackground(QPainter& painter, const QRect& row) {
  const std::optional<RowBackground> background = BackgroundOf(painter);
  if (background && background->left_to_rows) painter.fillRect(row, background->colour);
}

namespace {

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
  const std::optional<RowBackground> background = BackgroundOf(painter);
  const auto draw_directly = [&] {
    if (background && background->left_to_rows) painter.fillRect(row.rect, background->colour);
    draw(painter);
  };
  if (target == nullptr || !background || row.rect.isEmpty() || !PaintsAsIs(painter)) {
    draw_directly();
    return;
  }
  if (row.font != font_) {
    pictures_.clear();
    font_ = row.font;
  }
  // A row with a gradient is kept only for the pixels it was drawn at.
  const bool solid = SolidFills(row);
  const QRect on_device = painter.deviceTransform().mapRect(row.rect);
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
      .background = background->colour.rgba64(),
      .style = reinterpret_cast<quintptr>(row.widget != nullptr ? row.widget->style() : nullptr),
      .format = target->format(),
      .y = solid ? kAnywhere : row.rect.y(),
      .device = solid ? QPoint(kAnywhere, kAnywhere) : on_device.topLeft(),
  };
  if (const QImage* picture = pictures_.object(key)) {
    painter.drawImage(row.rect.topLeft(), *picture);
    return;
  }
  std::unique_ptr<QImage> drawn;
  if (solid) {
    drawn = std::make_unique<QImage>(row.rect.size(), target->format());
    drawn->fill(background->colour);
    QPainter on_picture(drawn.get());
    TakeStateOf(painter, on_picture);
    on_picture.translate(-row.rect.topLeft());
    draw(on_picture);
  } else {
    // Drawn in place, and its pixels taken from there when all of them were
    // painted now (the paint's region holds the row) on the image itself.
    draw_directly();
    const QRegion painted = painter.paintEngine()->systemClip();
    if (!target->rect().contains(on_device) ||
        (!painted.isEmpty() && !(QRegion(on_device) - painted).isEmpty()))
      return;
    drawn = std::make_unique<QImage>(target->copy(on_device));
  }
  // Every pixel is opaque, so the picture is copied rather than blended.
  if (drawn->format() == QImage::Format_ARGB32_Premultiplied)
    drawn->reinterpretAsFormat(QImage::Format_RGB32);
  const QImage* picture = drawn.get();
  const auto cost = static_cast<qsizetype>(std::max<qsizetype>(1, drawn->sizeInBytes() / 1024));
  const bool kept = pictures_.insert(key, drawn.release(), cost);
  if (!solid) return;  // already drawn
  if (kept)
    painter.drawImage(row.rect.topLeft(), *picture);
  else
    draw_directly();
}

}  // namespace quorrel::gui
