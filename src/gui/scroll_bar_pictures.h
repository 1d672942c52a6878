#pragma once

#include <QCache>
#include <QImage>
#include <QProxyStyle>
#include <QRect>
#include <QtGlobal>

class QStyleOptionSlider;

namespace quorrel::gui {

// The style of a list's scroll bar: Fusion of its own, which keeps what it
// drew of the scroll bar. Fusion fills the groove with a gradient the height
// of the bar, which Qt hands to its thread pool in pieces and waits for, so
// a scroll bar cost more than the rows it scrolls. A scroll bar drawn again
// as it was, at the same place (the same option, its slider on the same
// pixels), gets the pixels it was drawn with there, copied from the image
// it was drawn into; only a drawing of the whole bar into an image is kept.
class ScrollBarPictures : public QProxyStyle {
 public:
  ScrollBarPictures();

  // Whether the application's style is Fusion (behind its proxies), whose
  // drawing of a scroll bar this one repeats.
  static bool Applies();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  void Forget() { pictures_.clear(); }

 private:
  // What a scroll bar's pixels follow from.
  struct Key {
    QRect device;  // where it was drawn
    QRect slider;
    quint64 state = 0;
    qint64 palette = 0;
    int format = 0;

    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
      return qHashMulti(seed, key.slider.top(), key.slider.height(), key.device.x(), key.device.y(),
                        key.state, key.palette);
    }
  };

  static constexpr int kRowsAPiece = 64;

  Key KeyOf(const QStyleOptionSlider& bar, QPainter& painter, const QImage& target,
            const QWidget* widget) const;
  // The bar drawn on `device` of `target`, kept; null when it cannot be kept.
  const QImage* DrawnInPieces(const QStyleOptionSlider& bar, QPainter& painter,
                              const QImage& target, const QRect& device,
                              const QWidget* widget) const;

  // At most 1 MB: some 30 scroll bars of the combination browser.
  mutable QCache<Key, QImage> pictures_{1024};
};

}  // namespace quorrel::gui
