#include "app/background_preparation.h"

#include "config/configuration.h"
#include "ui/glass_pane/blur.h"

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

}  // namespace
}  // namespace mirolt::app
