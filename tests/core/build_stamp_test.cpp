#include "core/build_stamp.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

namespace mirolt::core {
namespace {

// The running build has a name, the same each time it is asked, so that what it keeps is told
// apart from another build's and found again by itself.
TEST(BuildStamp, NamesTheRunningBuildTheSameEachTime) {
  const std::string stamp = BuildStamp();
  EXPECT_FALSE(stamp.empty());
  EXPECT_TRUE(stamp.ends_with(std::string(" Qt ") + qVersion())) << stamp;
  EXPECT_EQ(BuildStamp(), stamp);
}

}  // namespace
}  // namespace mirolt::core
