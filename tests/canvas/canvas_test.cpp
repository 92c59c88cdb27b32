#include "ui/canvas/animation.h"
#include "ui/canvas/fade.h"
#include "ui/canvas/image_object.h"
#include "ui/canvas/raster_object.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/canvas/shapes.h"
#include "ui/canvas/text_object.h"

#include "components/advance_animations.h"
#include "support/event_loop.h"
#include "core/dispatch.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace mirolt::canvas {
namespace {

// Paints a widget alone into an image at device pixel ratio dpr, on a transparent ground.
QImage paint(QWidget& widget, qreal dpr = 1.0) {
  QImage image(qRound(widget.width() * dpr), qRound(widget.height() * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(RectangleObject, FillsRoundedAreaAntiAliasedWithStrokeInside) {
  RectangleObject rect(QColor(0, 0, 255));
  rect.resize(100, 60);
  rect.SetCornerRadius(20);
  QImage image = paint(rect);
  EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(image.pixel(20, 0), qRgb(0, 0, 255));
  // The corner curve is anti-aliased: partly covered pixels exist on it.
  int partial = 0;
  for (int i = 0; i < 20; ++i) {
    const int a = qAlpha(image.pixel(i, i));
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GT(partial, 0);

  rect.SetStrokeColor(QColor(255, 0, 0));
  rect.SetStrokeWidth(4);
  rect.SetCornerRadius(0);
  image = paint(rect);
  EXPECT_EQ(image.pixel(0, 30), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(3, 30), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(4, 30), qRgb(0, 0, 255));
  EXPECT_TRUE(rect.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ImageObject, FillModesPlaceTheImage) {
  struct Case {
    FillMode mode;
    QRectF expected;
  };
  // A 200 × 100 image in a 100 × 100 area.
  const Case cases[] = {
      {FillMode::Stretch, {0, 0, 100, 100}},
      {FillMode::Contain, {0, 25, 100, 50}},
      {FillMode::Cover, {-50, 0, 200, 100}},
      {FillMode::Original, {-50, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageObject::TargetRect(c.mode, {200, 100}, {0, 0, 100, 100}), c.expected);
  }
}

TEST(ImageObject, ContainLeavesBandsAndTranslucencyFades) {
  QImage source(200, 100, QImage::Format_ARGB32);
  source.fill(qRgb(0, 200, 0));
  ImageObject image(source);
  image.resize(100, 100);
  image.SetFillMode(FillMode::Contain);
  QImage out = paint(image);
  EXPECT_EQ(qAlpha(out.pixel(50, 10)), 0);
  EXPECT_EQ(out.pixel(50, 50), qRgb(0, 200, 0));

  image.SetTranslucency(0.75);
  out = paint(image);
  EXPECT_NEAR(qAlpha(out.pixel(50, 50)), 64, 2);
  image.SetTranslucency(1);
  out = paint(image);
  EXPECT_EQ(qAlpha(out.pixel(50, 50)), 0);
}

// Over the window colour the object is opaque: the picture blended over the palette's window
// colour, and a change of picture, translucency or size shows at the next paint.
TEST(ImageObject, WindowColourBackdropBlendsThePictureOverAnOpaqueColour) {
  QImage source(200, 100, QImage::Format_ARGB32);
  source.fill(qRgb(0, 0, 200));
  ImageObject image(source);
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(200, 0, 0));
  image.setPalette(palette);
  image.resize(100, 100);
  image.SetFillMode(FillMode::Contain);
  image.SetBackdrop(Backdrop::WindowColour);
  EXPECT_TRUE(image.testAttribute(Qt::WA_OpaquePaintEvent));
  QImage out = paint(image);
  EXPECT_EQ(out.pixel(50, 10), qRgb(200, 0, 0));  // the band above the contained picture
  EXPECT_EQ(out.pixel(50, 50), qRgb(0, 0, 200));

  image.SetTranslucency(0.5);
  const QRgb mixed = paint(image).pixel(50, 50);
  EXPECT_EQ(qAlpha(mixed), 255);
  EXPECT_NEAR(qRed(mixed), 100, 2);
  EXPECT_NEAR(qBlue(mixed), 100, 2);

  image.SetTranslucency(0);
  image.SetFillMode(FillMode::Cover);
  image.resize(50, 80);
  out = paint(image);
  EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 200));
  EXPECT_EQ(out.pixel(49, 79), qRgb(0, 0, 200));

  image.SetImage(QImage());
  EXPECT_EQ(paint(image).pixel(25, 40), qRgb(200, 0, 0));
}

// Four coloured quadrants, so a crop or scale that goes wrong shows in the pixels.
QImage quadrants(int width, int height) {
  QImage photo(width, height, QImage::Format_RGBA8888);
  QPainter painter(&photo);
  painter.fillRect(0, 0, width / 2, height / 2, QColor(200, 40, 40));
  painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(40, 200, 40));
  painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(40, 40, 200));
  painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(220, 220, 40));
  return photo;
}

// A picture that can be reloaded is let go once blended and reloaded only for a new size; what
// shows is the same as from an object that keeps its picture.
TEST(ImageObject, LetsAReloadablePictureGoOnceBlendedAndReloadsItForANewSize) {
  const QImage photo = quadrants(320, 200);
  const auto background = [&](ImageObject& image) {
    image.SetFillMode(FillMode::Cover);
    image.SetTranslucency(0.3);
    image.SetBackdrop(Backdrop::WindowColour);
  };
  int reloads = 0;
  ImageObject released;
  background(released);
  released.SetReload([&] {
    ++reloads;
    return photo;
  });
  ImageObject kept(photo);
  background(kept);

  for (const QSize size : {QSize(300, 200), QSize(180, 240)}) {
    released.resize(size);
    kept.resize(size);
    const QImage drawn = released.grab().toImage();
    EXPECT_EQ(drawn, kept.grab().toImage()) << size.width() << "x" << size.height();
    EXPECT_FALSE(released.Image().isNull());
    EXPECT_TRUE(test::RunInEventLoop([] {}, [&] { return released.Image().isNull(); }));
    // A repaint at the same size comes from the blend, without the picture.
    EXPECT_EQ(released.grab().toImage(), drawn);
    EXPECT_TRUE(released.Image().isNull());
  }
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(kept.Image().isNull());
}

// The first blend is made off the window's thread once the object has its size; the first paint
// shows what a blend made on the spot shows, also when a setting changed in between, and the
// picture is reloaded once, by that thread.
TEST(ImageObject, MakesTheFirstBlendOffTheWindowThreadFromTheSizeItIsGiven) {
  const QImage photo = quadrants(320, 200);
  for (const bool changedBeforePaint : {false, true}) {
    std::atomic<int> reloads = 0;
    std::atomic<int> reloadsOnUi = 0;
    ImageObject prepared;
    prepared.SetFillMode(FillMode::Cover);
    prepared.SetTranslucency(0.3);
    prepared.SetBackdrop(Backdrop::WindowColour);
    prepared.SetReload([&] {
      ++reloads;
      reloadsOnUi += core::IsUiThread() ? 1 : 0;
      return photo;
    });
    prepared.resize(300, 200);
    prepared.show();  // hands the object its size; the paint comes from the event loop
    if (changedBeforePaint) prepared.SetTranslucency(0.6);

    ImageObject kept(photo);
    kept.SetFillMode(FillMode::Cover);
    kept.SetTranslucency(changedBeforePaint ? 0.6 : 0.3);
    kept.SetBackdrop(Backdrop::WindowColour);
    kept.resize(10, 10);
    kept.grab();  // painted once: the blend for the next size is made on the spot
    kept.resize(300, 200);
    EXPECT_EQ(prepared.grab().toImage(), kept.grab().toImage()) << changedBeforePaint;
    EXPECT_EQ(reloads, 1) << changedBeforePaint;
    EXPECT_EQ(reloadsOnUi, 0) << changedBeforePaint;
  }
}

// The first blend is kept in the store once made, and a later object that finds it kept for its
// key paints it without ever loading the picture. Another size is made afresh.
TEST(ImageObject, KeepsItsFirstBlendInTheStoreAndPaintsAKeptOneWithoutThePicture) {
  const QImage photo = quadrants(320, 200);
  std::mutex guard;
  std::vector<std::pair<ImageObject::BlendKey, QImage>> kept;
  const ImageObject::BlendStore store{
      [&](const ImageObject::BlendKey& key) {
        const std::lock_guard lock(guard);
        for (const auto& [k, blend] : kept) {
          if (k == key) return blend;
        }
        return QImage();
      },
      [&](const ImageObject::BlendKey& key, const QImage& blend) {
        const std::lock_guard lock(guard);
        kept.emplace_back(key, blend);
      }};
  const auto keptCount = [&] {
    const std::lock_guard lock(guard);
    return kept.size();
  };
  std::atomic<int> reloads = 0;
  const auto background = [&](ImageObject& image, QSize size) {
    image.SetFillMode(FillMode::Cover);
    image.SetTranslucency(0.3);
    image.SetBackdrop(Backdrop::WindowColour);
    image.SetReload([&] {
      ++reloads;
      return photo;
    });
    image.SetBlendStore(store);
    image.resize(size);
    image.show();
  };

  ImageObject first;
  background(first, QSize(300, 200));
  const QImage drawn = first.grab().toImage();
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&] { return keptCount() == 1; }));
  EXPECT_EQ(reloads, 1);

  ImageObject next;
  background(next, QSize(300, 200));
  EXPECT_EQ(next.grab().toImage(), drawn);
  EXPECT_EQ(reloads, 1);

  ImageObject larger;
  background(larger, QSize(320, 240));
  larger.grab();
  EXPECT_EQ(reloads, 2);
  ASSERT_TRUE(test::RunInEventLoop([] {}, [&] { return keptCount() == 2; }));
}

TEST(RasterObject, GeneratorGetsDevicePixelsAndCoversTheRect) {
  QSize asked;
  RasterObject raster([&](int w, int h) {
    asked = QSize(w, h);
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgb(9, 8, 7));
    return image;
  });
  raster.resize(30, 20);
  for (qreal dpr : {1.0, 2.0, 1.5}) {
    const QImage out = paint(raster, dpr);
    EXPECT_EQ(asked, QSize(qRound(30 * dpr), qRound(20 * dpr))) << dpr;
    EXPECT_EQ(out.pixel(0, 0), qRgb(9, 8, 7));
    EXPECT_EQ(out.pixel(out.width() - 1, out.height() - 1), qRgb(9, 8, 7));
  }
}

TEST(CanvasObjects, PassPointerEventsOnAndAskForTheMinimumTheyAreGiven) {
  RectangleObject rectangle;
  ImageObject image;
  RasterObject raster(nullptr);
  for (CanvasObject* object : std::initializer_list<CanvasObject*>{&rectangle, &image, &raster}) {
    EXPECT_TRUE(object->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(object->minimumSizeHint(), QSize(0, 0));
    object->SetMinSize({30, 20});
    EXPECT_EQ(object->minimumSizeHint(), QSize(30, 20));
    EXPECT_EQ(object->sizeHint(), QSize(30, 20));
  }
  // An image at its natural size asks for at least that, in both hints.
  QImage source(50, 10, QImage::Format_ARGB32);
  source.fill(Qt::red);
  image.SetImage(source);
  image.SetFillMode(FillMode::Original);
  EXPECT_EQ(image.minimumSizeHint(), QSize(50, 20));
  EXPECT_EQ(image.sizeHint(), QSize(50, 20));
}

TEST(Shapes, CoveredPartIsWhatCoverRectShows) {
  struct Case {
    QSizeF image;
    QSizeF area;
    QRectF cover;  // where the whole image lands in the area
    QRectF part;   // the image pixels that show
  };
  const Case cases[] = {
      {{2000, 1000}, {500, 500}, {-250, 0, 1000, 500}, {500, 0, 1000, 1000}},
      {{1920, 1080}, {1400, 900}, {-100, 0, 1600, 900}, {120, 0, 1680, 1080}},
      {{1920, 1080}, {2800, 1800}, {-200, 0, 3200, 1800}, {120, 0, 1680, 1080}},
      {{1000, 500}, {1000, 500}, {0, 0, 1000, 500}, {0, 0, 1000, 500}},
      {{1000, 2000}, {400, 200}, {0, -300, 400, 800}, {0, 750, 1000, 500}},
  };
  for (const Case& c : cases) {
    const QRectF cover = CoverRect(c.image, QRectF(QPointF(0, 0), c.area));
    const QRectF part = CoveredPart(c.image, c.area);
    EXPECT_EQ(cover, c.cover) << c.image.width() << "x" << c.image.height();
    EXPECT_EQ(part, c.part) << c.image.width() << "x" << c.image.height();
    // The part shown, placed where the cover rect puts the image, is the area itself.
    const qreal scale = cover.width() / c.image.width();
    EXPECT_NEAR(cover.x() + part.x() * scale, 0, 1e-9);
    EXPECT_NEAR(cover.y() + part.y() * scale, 0, 1e-9);
    EXPECT_NEAR(part.width() * scale, c.area.width(), 1e-9);
    EXPECT_NEAR(part.height() * scale, c.area.height(), 1e-9);
  }
  EXPECT_EQ(CoveredPart({0, 0}, {100, 100}), QRectF(0, 0, 0, 0));
}

TEST(Shapes, RoundedInsetPathStaysInsideAndKeepsItsCornersConcentric) {
  struct Case {
    QRectF rect;
    qreal radius;
    qreal inset;
    QRectF bounds;
    QPointF outsideCorner;  // just inside the bounds, but cut off by the corner's curve
  };
  const Case cases[] = {
      {{0, 0, 100, 60}, 20, 0, {0, 0, 100, 60}, {2, 2}},
      {{0, 0, 100, 60}, 20, 2, {2, 2, 96, 56}, {3.5, 3.5}},
      // A radius larger than the shape allows makes a pill, never a rounded cross.
      {{0, 0, 100, 20}, 40, 0, {0, 0, 100, 20}, {1.5, 1.5}},
  };
  for (const Case& c : cases) {
    const QPainterPath path = RoundedInsetPath(c.rect, c.radius, c.inset);
    EXPECT_EQ(path.boundingRect(), c.bounds) << c.radius << " " << c.inset;
    EXPECT_TRUE(path.contains(c.bounds.center()));
    EXPECT_FALSE(path.contains(c.outsideCorner)) << c.radius << " " << c.inset;
  }
  // The pill's ends are half circles of half its height.
  EXPECT_TRUE(RoundedInsetPath({0, 0, 100, 20}, 40).contains(QPointF(0.5, 10)));
}

TEST(TextObject, MeasuresItsTextInTheAskedSize) {
  TextObject text("Loading", Qt::white);
  const QSize regular = text.minimumSizeHint();
  EXPECT_GT(regular.width(), 0);
  text.SetTextSize(28);
  EXPECT_GT(text.minimumSizeHint().width(), regular.width());
  EXPECT_GT(text.minimumSizeHint().height(), regular.height());
  text.SetText("");
  EXPECT_EQ(text.minimumSizeHint(), QSize(0, 0));
}

// A wrapping text asks for one character's width and the height of its lines at its width.
TEST(TextObject, WrappingTextIsAsTallAsItsLinesAtItsWidth) {
  TextObject text("Change whether the app seeks updates upon startup.", Qt::white);
  const QSize line = text.sizeHint();
  text.SetWrap(true);
  text.resize(line.width() + 4, 100);
  EXPECT_EQ(text.minimumSizeHint().height(), line.height());
  EXPECT_LT(text.minimumSizeHint().width(), line.width() / 10);
  text.resize(line.width() / 2, 100);
  EXPECT_GE(text.minimumSizeHint().height(), 2 * line.height());
  text.SetElide(true);
  EXPECT_EQ(text.minimumSizeHint().height(), line.height()) << "an eliding text keeps one line";
}

// Measures are kept between layouts: after each change the object measures as one made afresh
// in that state would, whatever it was asked before.
TEST(TextObject, MeasuresAfterAChangeAsAFreshObjectWould) {
  struct Step {
    const char* text;
    float size;
    bool elide;
    bool wrap;
    int width;
  };
  const Step steps[] = {
      {"Loading", 0, false, false, 200},
      {"Loading the collection", 0, false, false, 200},
      {"Loading the collection", 28, false, false, 200},
      {"Loading the collection", 28, true, false, 60},
      {"Loading the collection", 28, true, false, 600},
      {"Loading the collection, album after album", 15, false, true, 90},
      {"Loading the collection, album after album", 15, false, true, 400},
      {"Done", 15, false, true, 400},
  };
  const auto show = [](TextObject& text, const Step& step) {
    text.SetText(step.text);
    text.SetTextSize(step.size);
    text.SetElide(step.elide);
    text.SetWrap(step.wrap);
    text.resize(step.width, 100);
  };
  TextObject kept("", Qt::white);
  for (const Step& step : steps) {
    show(kept, step);
    TextObject fresh("", Qt::white);
    show(fresh, step);
    const std::string where = std::string(step.text) + " at " + std::to_string(step.width);
    EXPECT_EQ(kept.minimumSizeHint(), fresh.minimumSizeHint()) << where;
    EXPECT_EQ(kept.sizeHint(), fresh.sizeHint()) << where;
    EXPECT_EQ(kept.Elided(), fresh.Elided()) << where;
    // Asked again, the answers stay.
    EXPECT_EQ(kept.minimumSizeHint(), fresh.minimumSizeHint()) << where;
  }
}

TEST(Animation, TicksFromZeroToOneAndCanRestart) {
  QObject owner;
  std::vector<double> ticks;
  int finished = 0;
  Animation animation(std::chrono::milliseconds(60), [&](double p) { ticks.push_back(p); },
                      &owner);
  animation.SetOnFinished([&] { ++finished; });
  animation.Start();
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), 0.0);
  EXPECT_TRUE(animation.IsRunning());
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return finished == 1; }, 3000));
  EXPECT_EQ(ticks.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));

  ticks.clear();
  animation.Start();
  animation.Stop();
  EXPECT_EQ(ticks, std::vector<double>{0.0});
  EXPECT_FALSE(animation.IsRunning());
  EXPECT_FALSE(core::WaitOnUiUntil([&] { return finished == 2; }, 150));
}

// Each step either sets a new target (FadeTo), jumps (JumpTo) or lets time pass, then reads
// the value. Time is moved on by hand, so the values are exact on any machine.
TEST(Fade, MovesFromWhereItStandsTowardTheLatestTarget) {
  enum class Op { FadeTo, JumpTo, Advance };
  struct Step {
    Op op;
    double arg;  // the target, the jump's value, or milliseconds
    double value;
    bool running;
  };
  const Step steps[] = {
      {Op::FadeTo, 1.0, 0.2, true},   // the first step keeps the value where it stands
      {Op::Advance, 50, 0.6, true},   // halfway over the 100 ms
      {Op::Advance, 60, 1.0, false},  // lands on the target exactly
      {Op::FadeTo, 0.0, 1.0, true},
      {Op::Advance, 25, 0.75, true},
      {Op::FadeTo, 1.0, 0.75, true},  // turns back from where it got to, over the full time
      {Op::Advance, 50, 0.875, true},
      {Op::JumpTo, 0.3, 0.3, false},  // a jump ends the move
      {Op::Advance, 200, 0.3, false},
      {Op::FadeTo, 0.3, 0.3, true},   // a move to where it stands still runs its course
      {Op::Advance, 200, 0.3, false},
  };
  QObject owner;
  int changes = 0;
  Fade fade(std::chrono::milliseconds(100), 0.2, [&] { ++changes; }, &owner);
  EXPECT_EQ(fade.Value(), 0.2);
  EXPECT_EQ(changes, 0);
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    const int before = changes;
    switch (s.op) {
      case Op::FadeTo: fade.FadeTo(s.arg); break;
      case Op::JumpTo: fade.JumpTo(s.arg); break;
      case Op::Advance: test::AdvanceAnimations(owner, static_cast<int>(s.arg)); break;
    }
    EXPECT_NEAR(fade.Value(), s.value, 1e-12) << "step " << i;
    EXPECT_EQ(fade.IsRunning(), s.running) << "step " << i;
    // Setting a target or a value always tells the owner; time tells it while a move runs.
    if (s.op != Op::Advance) EXPECT_EQ(changes, before + 1) << "step " << i;
  }
  EXPECT_EQ(fade.Target(), 0.3);
}

TEST(Fade, ReachesItsTargetOnItsOwn) {
  QObject owner;
  double shown = 0;
  Fade fade(std::chrono::milliseconds(30), 0.0, [&] { shown = fade.Value(); }, &owner);
  fade.FadeTo(0.7);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return !fade.IsRunning(); }, 3000));
  EXPECT_EQ(fade.Value(), 0.7);
  EXPECT_EQ(shown, 0.7);
}

}  // namespace
}  // namespace mirolt::canvas
