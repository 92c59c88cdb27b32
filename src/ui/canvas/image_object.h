#pragma once

#include "ui/canvas/canvas_object.h"

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <future>
#include <optional>

namespace mirolt::canvas {

enum class FillMode {
  Stretch,  // the image fills the rect, aspect ratio ignored
  Contain,  // the whole image, centred, as large as fits
  Cover,    // the rect is filled, the image centred and cropped
  Original, // natural size in units, centred; the minimum size is the image size
};

// What lies beneath the picture.
enum class Backdrop {
  None,         // whatever the widgets beneath paint: the picture is drawn over it on every paint
  WindowColour, // the palette's window colour: the object is opaque
};

// An image drawn into its rect with a fill mode and a translucency (0 opaque … 1 invisible).
//
// Over the window colour the picture is blended once into a pixmap at device resolution, which
// later paints only copy, until the size, the pixel ratio or what it shows changes: what a large
// picture that rarely changes needs (the window's background photograph). Such a picture may
// also be let go once blended, when a reload can give it again: the object then keeps only the
// blend and reloads the picture for the next blend it needs.
//
// The first blend is started off the window's thread as soon as the object is given its size,
// so that it is made while the window thread builds and shows the rest of the window; the first
// paint waits for it only if it is not ready yet.
class ImageObject : public CanvasObject {
 public:
  using ReloadFunc = std::function<QImage()>;

  // What a blend depends on besides the picture.
  struct BlendKey {
    QSize pixelSize;
    qreal ratio = 1;
    FillMode mode = FillMode::Stretch;
    double translucency = 0;
    QColor backdrop;
    bool operator==(const BlendKey&) const = default;
  };
  // Keeps blends of the reload's picture between runs of the program, for a picture that is
  // blended the same way at every start (the window's background). Called off the window's
  // thread: `load` gives a null image when nothing is kept for the key.
  struct BlendStore {
    std::function<QImage(const BlendKey&)> load;
    std::function<void(const BlendKey&, const QImage&)> save;
  };

  explicit ImageObject(const QImage& image = {}, QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  void SetFillMode(FillMode mode);
  void SetTranslucency(double translucency);
  void SetBackdrop(Backdrop backdrop);
  // Lets the picture go shortly after each blend; `reload` gives it again (a null image leaves
  // the backdrop alone). Only a picture over the window colour is blended, and so let go.
  void SetReload(ReloadFunc reload);
  // The first blend, made off the window's thread, is looked up in `store` before it is made,
  // and kept there once made. Set along with the reload; a new image leaves the store.
  void SetBlendStore(BlendStore store);

  const QImage& Image() const { return m_image; }
  FillMode Mode() const { return m_mode; }
  double Translucency() const { return m_translucency; }

  void Refresh() { update(); }

  // At least the size set with SetMinSize; in Original mode at least the image's natural size.
  QSize minimumSizeHint() const override;

  // Where an image of `imageSize` lands inside `area` in `mode` (may extend past `area` for
  // Cover; the painter clips).
  static QRectF TargetRect(FillMode mode, const QSizeF& imageSize, const QRectF& area);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // A blend made off the window's thread, with the picture it was made from.
  struct BlendMade {
    QImage picture;
    QImage blend;
  };
  struct PendingBlend {
    BlendKey key;
    std::shared_future<BlendMade> made;
  };

  BlendKey currentBlendKey() const;
  void prepareBlend();
  // The blend made off the window's thread (its picture kept either way), or a null image when
  // it was made for another key or picture.
  QImage takePreparedBlend(const BlendKey& key);
  void paintBlend(QPainter& painter);
  void dropBlend();

  QImage m_image;
  FillMode m_mode = FillMode::Stretch;
  double m_translucency = 0;
  Backdrop m_backdrop = Backdrop::None;
  QPixmap m_blend;  // empty until painted over the window colour, and after a change
  ReloadFunc m_reload;
  BlendStore m_store;
  // Lets the picture go once no blend has needed it for a while; a window being resized blends on
  // every step and keeps it meanwhile.
  QBasicTimer m_release;
  // The blend started before the first paint, until a paint takes it (with its picture, which
  // may have come from the reload).
  std::optional<PendingBlend> m_pending;
  bool m_painted = false;
};

}  // namespace mirolt::canvas
