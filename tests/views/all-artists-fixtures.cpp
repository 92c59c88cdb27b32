/*
 * Builds the surroundings for page tests: albums with optional drawn covers, a window with a
 * photograph and glass configuration, and helpers that click, turn the event loop and read back
 * the texts shown. PageWorld ties these together in one signature, from which a page is created
 * and then handed to GlassWindow::Place. Changes queued through the event loop need Settle or
 * RunInEventLoop before their result can be checked.
 */
#include "views/all-artists-fixtures.h"

#include "tools/mrlt/sample-collection.h"
#include "ui/canvas/image_object.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero-button.h"
#include "ui/components/clickable-label.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

namespace mirolt::views::artiststest {
namespace {

constexpr int kCoverSize = 200;
constexpr QSize kWindowSize(1024, 768);

}  // namespace

api::AlbumPtr MakeAlbum(const std::string& id, const std::string& artist, const std::string& title,
                        int64_t year, int coverSeed) {
  auto album = std::make_shared<api::Album>();
  album->ID = id;
  album->Artist = artist;
  album->Album = title;
  album->ReleaseYear = year;
  // With a seed of 0 or less, Art is left as constructed. Otherwise the cover travels inside the
  // album as a data URI, so no file or network is needed to load it.
  if (coverSeed > 0) {
    const std::string jpeg = tools::DrawCoverJpeg(static_cast<uint64_t>(coverSeed), kCoverSize);
    album->Art = "data:image/jpeg;base64," + QByteArray::fromStdString(jpeg).toBase64().toStdString();
  }
  return album;
}

std::shared_ptr<collection::AlbumCollectionDomain> LoadedDomain(const api::AlbumList& albums) {
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  domain->UpdateCollection(&albums);
  return domain;
}

void Tap(QWidget* widget) {
  const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The buttons argument is the state after the event, so the release passes NoButton where the
  // press passes LeftButton. sendEvent delivers synchronously: direct handlers have run when Tap
  // returns, queued work has not.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

GlassWindow::GlassWindow() : window(new QWidget) {
  // Lets show() lay out and mark the widgets visible without a window appearing on the screen.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->resize(kWindowSize);
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, theme::ThemeColor(nullptr, theme::ColorNameBackground));
  window->setPalette(palette);

  const QImage photo = QImage(QStringLiteral(MIROLT_SOURCE_DIR "/src/assets/bg/art.jpg"))
                           .convertToFormat(QImage::Format_RGBA8888);
  // The window is the parent, so deleting it in the destructor also deletes the image. Its
  // geometry is set once and no layout manages it.
  auto* image = new canvas::ImageObject(photo, window);
  image->SetFillMode(canvas::FillMode::Cover);
  image->SetTranslucency(0.5);
  image->setGeometry(window->rect());
  background = image;
  gpc = glass::NewGlassPaneConfig(photo, background, 20, 0.8f,
                                  theme::ThemeColor(nullptr, theme::ColorNameMenuBackground), 16, 0.9f, 0.8f,
                                  0.9f);
}

GlassWindow::~GlassWindow() { delete window; }

void GlassWindow::Place(QWidget* page) {
  // A widget holds one layout, so call Place once per window. addWidget makes the window the
  // page's parent and therefore its owner.
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  window->show();
  Settle(50);
}

QStringList TextsIn(const QWidget* widget) {
  QStringList texts;
  for (auto* child : widget->findChildren<QWidget*>()) {
    auto* text = dynamic_cast<canvas::TextObject*>(child);
    // A button's caption is counted once, as the button's text.
    if (text && dynamic_cast<components::AeroButton*>(text->parentWidget()) == nullptr) texts << text->Text();
    if (auto* button = dynamic_cast<components::AeroButton*>(child)) texts << button->Text();
    if (auto* label = dynamic_cast<components::ClickableLabel*>(child)) texts << label->Text();
  }
  return texts;
}

bool RunInEventLoop(const std::function<void()>& step, const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  // Using the loop as context drops any timer still pending when the loop is destroyed, so a late
  // timeout cannot fire after an early success.
  QTimer::singleShot(0, &loop, step);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  // Asked once more after the loop ends, so done() must bear repeated calls; a condition met just
  // at the timeout still counts.
  return done();
}

// Members initialise in declaration order: dir exists before config takes its path, and
// previousDir is recorded before the body changes directory. The signature points at this object's
// config, so the world must outlive its users.
PageWorld::PageWorld(collection::CollectionState state)
    : previousDir(std::filesystem::current_path()),
      config(config::Load(dir.filePath(QStringLiteral("config.toml")).toStdString()).Config),
      domain(collection::NewAlbumCollection(state)),
      signature{domain, glass.gpc, &config, glass.window} {
  std::filesystem::current_path(dir.path().toStdString());
}

// Runs before the members are destroyed, so the process has left the temporary folder when dir
// removes it.
PageWorld::~PageWorld() { std::filesystem::current_path(previousDir); }

std::string PageWorld::ConfigFileText() const {
  std::ifstream file(config.ConfigFileLocation());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace mirolt::views::artiststest
