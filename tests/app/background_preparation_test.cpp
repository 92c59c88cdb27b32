#include "app/background_preparation.h"

#include "config/configuration.h"
#include "support/event_loop.h"
#include "ui/glass_pane/blur.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirolt::app {
namespace {

TEST(BackgroundPreparation, MakesThePhotographAndItsBlurAndHandsThePhotographOverOnce) {
  BackgroundPreparation prepared("mountain", 7);
  const QImage expected = config::DecodeBackgroundImage("mountain");
  ASSERT_FALSE(expected.isNull());

  EXPECT_EQ(prepared.Blurred().get(), glass::PreBlurImage(expected, 7));
  const QImage photo = prepared.TakePhoto();
  EXPECT_EQ(photo, expected);
  // As decoded: opaque RGB32, which the window background scales and blends fastest.
  EXPECT_EQ(photo.format(), QImage::Format_RGB32);
  // Taken, not shared: the preparation keeps nothing of the full-size pixels.
  EXPECT_TRUE(photo.isDetached());
  EXPECT_TRUE(prepared.TakePhoto().isNull());
}

TEST(BackgroundPreparation, AnUnknownPhotographGivesNullFormsWithoutWaitingForever) {
  BackgroundPreparation prepared("no-such-photo", 20);
  EXPECT_TRUE(prepared.TakePhoto().isNull());
  EXPECT_TRUE(prepared.Blurred().get().isNull());
}

// The blur is made once and kept: the next start with the same photograph and blur finds it and
// does not decode the photograph at all; another blur is made afresh.
TEST(BackgroundPreparation, KeepsTheBlurForTheNextStartWithTheSameLook) {
  QTemporaryDir dir;
  const PixelCache cache(dir.path().toStdString());
  const QImage expected = glass::PreBlurImage(config::DecodeBackgroundImage("grass"), 9);
  {
    BackgroundPreparation first("grass", 9, cache);
    EXPECT_EQ(first.Blurred().get(), expected);
    EXPECT_FALSE(first.TakePhoto().isNull());
  }
  // The first start keeps the blur once it has handed it over.
  ASSERT_TRUE(test::FinishBackgroundWork());

  BackgroundPreparation again("grass", 9, cache);
  EXPECT_EQ(again.Blurred().get(), expected);
  EXPECT_TRUE(again.TakePhoto().isNull());

  BackgroundPreparation otherBlur("grass", 12, cache);
  EXPECT_EQ(otherBlur.Blurred().get(), glass::PreBlurImage(config::DecodeBackgroundImage("grass"), 12));
  EXPECT_FALSE(otherBlur.TakePhoto().isNull());
  BackgroundPreparation otherPhoto("mountain", 12, cache);
  EXPECT_FALSE(otherPhoto.TakePhoto().isNull());
}

// The window background's blend is kept for the photograph and every value it was made with.
TEST(BackgroundPreparation, KeepsTheBlendForThePhotographAndTheValuesItWasMadeWith) {
  QTemporaryDir dir;
  const PixelCache cache(dir.path().toStdString());
  using Key = canvas::ImageObject::BlendKey;
  const Key key{QSize(40, 30), 2, canvas::FillMode::Cover, 0.25, QColor(10, 20, 30)};
  QImage blend(40, 30, QImage::Format_RGB32);
  blend.fill(qRgb(1, 2, 3));

  const auto store = BackgroundPreparation("grass", 9, cache).BlendStore();
  ASSERT_TRUE(store.load && store.save);
  EXPECT_TRUE(store.load(key).isNull());
  store.save(key, blend);
  EXPECT_EQ(store.load(key), blend);
  EXPECT_EQ(BackgroundPreparation("grass", 20, cache).BlendStore().load(key), blend);  // the blur plays no part

  const auto another = [&](auto change) {
    Key changed = key;
    change(changed);
    return store.load(changed);
  };
  EXPECT_TRUE(another([](Key& k) { k.pixelSize = QSize(41, 30); }).isNull());
  EXPECT_TRUE(another([](Key& k) { k.ratio = 1.5; }).isNull());
  EXPECT_TRUE(another([](Key& k) { k.mode = canvas::FillMode::Contain; }).isNull());
  EXPECT_TRUE(another([](Key& k) { k.translucency = 0.2500001; }).isNull());
  EXPECT_TRUE(another([](Key& k) { k.backdrop = QColor(10, 20, 31); }).isNull());
  EXPECT_TRUE(BackgroundPreparation("mountain", 9, cache).BlendStore().load(key).isNull());

  // Without a cache folder nothing is kept.
  EXPECT_FALSE(BackgroundPreparation("grass", 9).BlendStore().load);
}

}  // namespace
}  // namespace mirolt::app
