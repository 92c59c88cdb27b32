/*
 * Builds what the view tests share: albums, a domain already holding them, an offscreen window
 * with the photo and glass settings, and simulated mouse input. A test makes a GlassWindow first,
 * since its gpc is needed to create a page, then hands the page to Place and drives it with Tap,
 * DragAcross and Settle.
 */
#include "views/album_view_fixtures.h"

#include "tools/mrlt/sample-cover.h"
#include "ui/canvas/image_object.h"
#include "ui/theme/theme.h"
#include "support/input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace mirolt::views::albumtest {
namespace {

constexpr int kCoverSize = 300;
constexpr QSize kWindowSize(1024, 768);

}  // namespace

api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, const std::string& title,
                        int64_t year, int coverSeed) {
  auto album = std::make_shared<api::Album>();
  album->ID = id;
  album->Artist = artist;
  album->Album = title;
  album->ReleaseYear = year;
  album->AverageDR = 11;
  album->MinimumDR = 7;
  album->MaximumDR = 14;
  album->Source = "CDROM";
  album->Label = "Nordic Tone";
  album->Barcode = "7350001234567";
  album->CatalogNumber = "NT-" + id;
  album->Country = "SE";
  // A seed of zero or less leaves Art untouched, so the album has no cover. The check also keeps
  // negative seeds out of the unsigned cast.
  if (coverSeed > 0) {
    const std::string jpeg = tools::DrawCoverJpeg(static_cast<uint64_t>(coverSeed), kCoverSize);
    album->Art = "data:image/jpeg;base64," +
                 QByteArray::fromStdString(jpeg).toBase64().toStdString();
  }
  return album;
}

std::shared_ptr<collection::AlbumCollectionDomain> LoadedDomain(const api::AlbumList& albums) {
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  domain->UpdateCollection(&albums);
  return domain;
}

QImage ArtBackground() {
  return QImage(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg"))
      .convertToFormat(QImage::Format_RGBA8888);
}

GlassWindow::GlassWindow() : window(new QWidget) {
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->resize(kWindowSize);
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, theme::ThemeColor(nullptr, theme::ColorNameBackground));
  window->setPalette(palette);

  const QImage photo = ArtBackground();
  auto* image = new canvas::ImageObject(photo, window);
  image->SetFillMode(canvas::FillMode::Cover);
  image->SetTranslucency(0.5);
  image->setGeometry(window->rect());
  background = image;
  gpc = glass::NewGlassPaneConfig(photo, background, 20, 0.8f,
                                  theme::ThemeColor(nullptr, theme::ColorNameMenuBackground), 16,
                                  0.9f, 0.8f, 0.9f);
}

// Deleting the window also deletes its children: the photo and a page handed to Place.
GlassWindow::~GlassWindow() { delete window; }

void GlassWindow::Place(QWidget* page) {
  // Call this once per window, as a widget takes only one layout. addWidget makes the window the
  // page's parent and so its owner.
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  window->show();
  Settle(50);
}

void Tap(QWidget* widget) { test::Click(widget); }

QWidget* DragAcross(QWidget* window, QWidget* widget) {
  const QPoint middle(0, widget->height() / 2);
  QWidget* target = window->childAt(widget->mapTo(window, middle + QPoint(1, 0)));
  if (!target) return nullptr;
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local = target->mapFrom(widget, at);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, {});
    QApplication::sendEvent(target, &event);
  };
  // For a widget 100 wide and 20 high the press is at (1, 10) and the move and release at (99,
  // 10), both inside it. All three events go to the target found at the press, even where another
  // widget lies under the end point.
  const QPoint end = middle + QPoint(widget->width() - 1, 0);
  send(QEvent::MouseButtonPress, middle + QPoint(1, 0), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  return target;
}

// Keeps polling until `ms` has passed even when nothing is queued, so it takes at least that long.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace mirolt::views::albumtest
