/*
 * Loads SVG icons from the program's built-in resources and draws them in a chosen colour.
 * loadIcon turns a file into a shared resource of name and bytes, which the icon functions and
 * StockIcon keep in statics. RenderIcon replaces the white fill in the SVG text with the wanted
 * colour and paints the result into a pixmap. ThemedIcon wraps a resource in an icon engine, which
 * calls RenderIcon when it is asked for a picture and keeps the last one.
 */
#include "ui/theme/icons.h"

#include "ui/theme/theme.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace mirolt::theme {
namespace {

// The disabled look of a themed icon: its colour at this share of its alpha.
constexpr float kDisabledAlpha = 0.4f;

Resource loadIcon(const QString& name) {
  // The comma expression registers the resources once, before the first file is opened. Qt needs
  // this call when resources are linked in from a static library.
  static const bool initialised = (initIconResources(), true);
  (void)initialised;
  QFile file(QStringLiteral(":/icons/") + name);
  QByteArray bytes;
  // A file that cannot be opened still gives a resource, with its name and no bytes. It is not
  // null, so it passes the null checks below and renders as an empty picture.
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  return std::make_shared<const SvgResource>(SvgResource{name, bytes});
}

// Works on the text of the SVG: only fills written exactly as "#ffffff" change, and other colours
// stay. Red with alpha 102 turns such a fill into fill="#ff0000" fill-opacity="0.400".
QByteArray recoloured(const QByteArray& bytes, const QColor& color) {
  QByteArray fill = "fill=\"" + color.name(QColor::HexRgb).toLatin1() + "\"";
  if (color.alpha() != 255) {
    fill += " fill-opacity=\"" + QByteArray::number(color.alphaF(), 'f', 3) + "\"";
  }
  QByteArray out = bytes;
  return out.replace("fill=\"#ffffff\"", fill);
}

class ThemedIconEngine : public QIconEngine {
 public:
  ThemedIconEngine(Resource icon, QColor color) : m_icon(std::move(icon)), m_color(color) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The icon stays square and centred: in a 40 by 24 rectangle it is 24 wide and starts 8 from
    // the left.
    const int side = std::min(rect.width(), rect.height());
    // The ratio of what is painted into: when a window is rendered into a picture, the
    // painter's device is still the widget.
    const QPixmap pixmap = cached(side, mode, painter->paintEngine()->paintDevice()->devicePixelRatioF());
    painter->drawPixmap(QRect(rect.x() + (rect.width() - side) / 2,
                              rect.y() + (rect.height() - side) / 2, side, side),
                        pixmap);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return cached(std::min(size.width(), size.height()), mode, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    // The size is taken as device pixels, while cached expects the size before scaling. A request
    // for 48 at scale 2 becomes 24, which RenderIcon multiplies back to 48.
    return cached(qRound(std::min(size.width(), size.height()) / scale), mode, scale);
  }

  // The copy shares the resource but starts with an empty cache.
  QIconEngine* clone() const override { return new ThemedIconEngine(m_icon, m_color); }

 private:
  // Buttons repaint their icon on every hover frame; parsing the SVG each time is wasted work,
  // and one icon is nearly always drawn at one size.
  QPixmap cached(int size, QIcon::Mode mode, qreal dpr) {
    // Holds a single picture, so a change of size, mode or pixel ratio renders anew and replaces
    // it.
    if (m_cache.isNull() || size != m_cacheSize || mode != m_cacheMode || dpr != m_cacheDpr) {
      m_cache = RenderIcon(m_icon, size, colorFor(mode), dpr);
      m_cacheSize = size;
      m_cacheMode = mode;
      m_cacheDpr = dpr;
    }
    return m_cache;
  }

  QColor colorFor(QIcon::Mode mode) const {
    // Only the disabled mode looks different. The share multiplies the colour's own alpha: 255
    // becomes 102, and a translucent colour fades further.
    if (mode != QIcon::Disabled) return m_color;
    QColor faded = m_color;
    faded.setAlphaF(m_color.alphaF() * kDisabledAlpha);
    return faded;
  }

  Resource m_icon;
  QColor m_color;
  QPixmap m_cache;
  int m_cacheSize = 0;
  QIcon::Mode m_cacheMode = QIcon::Normal;
  qreal m_cacheDpr = 0;
};

}  // namespace

// Loaded on the first call and kept for the life of the program, so the returned reference stays
// valid. The icon functions below work the same way.
const Resource& IconHome() {
  static const Resource icon = loadIcon(QStringLiteral("house-light.svg"));
  return icon;
}
const Resource& IconCalendar() {
  static const Resource icon = loadIcon(QStringLiteral("calendar-dots-light.svg"));
  return icon;
}
const Resource& IconFaders() {
  static const Resource icon = loadIcon(QStringLiteral("gear-light.svg"));
  return icon;
}
const Resource& IconQuestion() {
  static const Resource icon = loadIcon(QStringLiteral("question-light.svg"));
  return icon;
}
const Resource& IconArrowLeft() {
  static const Resource icon = loadIcon(QStringLiteral("arrow-left"));
  return icon;
}
const Resource& IconFolderOpen() {
  static const Resource icon = loadIcon(QStringLiteral("folder-open"));
  return icon;
}
const Resource& IconCloudArrowDown() {
  static const Resource icon = loadIcon(QStringLiteral("cloud-arrow-down"));
  return icon;
}
const Resource& IconArrowCounterClockwise() {
  static const Resource icon = loadIcon(QStringLiteral("arrow-counter-clockwise"));
  return icon;
}

Resource StockIcon(const QString& name) {
  // Stock icons are loaded once each, so repeated lookups return the same object.
  static const QHash<QString, Resource> icons = [] {
    const std::pair<const char*, const char*> files[] = {
        {IconNameInfo, "stock-info.svg"},
        {IconNameDocumentSave, "stock-document-save.svg"},
        {IconNameHome, "stock-home.svg"},
        {IconNameCalendar, "stock-calendar.svg"},
        {IconNameSettings, "stock-settings.svg"},
        {IconNameHelp, "stock-help.svg"},
        {IconNameArrowBack, "stock-arrow-back.svg"},
        {IconNameNavigateBack, "stock-navigate-back.svg"},
        {IconNameNavigateNext, "stock-navigate-next.svg"},
        {IconNameList, "stock-list.svg"},
        {IconNameFolder, "stock-folder.svg"},
        {IconNameFolderOpen, "stock-folder-open.svg"},
        {IconNameFile, "stock-file.svg"},
        {IconNameCancel, "stock-cancel.svg"},
        {IconNameConfirm, "stock-confirm.svg"},
        {IconNameSearch, "stock-search.svg"},
        {IconNameMenuDropDown, "stock-menu-drop-down.svg"},
        {IconNameWarning, "stock-warning.svg"},
        {IconNameComputer, "stock-computer.svg"},
    };
    QHash<QString, Resource> table;
    for (const auto& [name, file] : files) table.insert(name, loadIcon(file));
    return table;
  }();
  // An unknown name gives a null resource, which RenderIcon and ThemedIcon turn into an empty
  // pixmap or icon.
  return icons.value(name);
}

QPixmap RenderIcon(const Resource& icon, int size, const QColor& color, qreal dpr) {
  if (!icon || size <= 0) return {};
  // Rounded to whole pixels: size 15 at a ratio of 1.5 is 22.5 and gives 23.
  const int pixels = qRound(size * dpr);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(recoloured(icon->bytes, color));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, pixels, pixels));
  // The painter must let go of the image before it is moved into the pixmap.
  painter.end();
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  // Makes the pixmap count as `size` wide again when drawn, with the extra pixels used for
  // sharpness.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

QIcon ThemedIcon(const Resource& icon, const QColor& color) {
  if (!icon) return {};
  // QIcon takes ownership of the engine.
  return QIcon(new ThemedIconEngine(icon, color));
}

QIcon ThemedIcon(const QWidget* widget, const Resource& icon) {
  // The colour is read once, at this call. After a change of theme the icon has to be made again
  // to follow it.
  return ThemedIcon(icon, ThemeColor(widget, ColorNameForeground));
}

}  // namespace mirolt::theme
