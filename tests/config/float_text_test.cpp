/*
 * Pins the text form of floating-point settings. TomlFloatText gives the shortest digits that
 * identify a value at its own width, float or double, in a form TOML reads as a float;
 * PlainDecimalText gives the same digits without an exponent or an added ".0". Each table pairs a
 * value with its exact text.
 */
#include "config/float_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace mirolt::config {
namespace {

TEST(FloatTextTest, TomlFloatsAreShortestAtTheirWidth) {
  // The pair's type makes every entry a float and so picks the 32-bit form. Whole numbers get
  // ".0", since TOML would otherwise read an integer. 999999 is still written out while 1e6 takes
  // an exponent; at the small end 0.0001 is written out and 0.00001 is not.
  const std::pair<float, const char*> floats[] = {
      {16, "16.0"},          {1, "1.0"},           {0, "0.0"},           {0.8f, "0.8"},
      {0.1f, "0.1"},         {1.1f, "1.1"},        {-0.5f, "-0.5"},      {123456, "123456.0"},
      {999999, "999999.0"},  {1e6f, "1e+06"},      {1234567, "1.234567e+06"}, {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},   {0.000123f, "0.000123"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {16777215, "1.6777215e+07"},
  };
  for (auto [value, text] : floats) EXPECT_EQ(TomlFloatText(value), text) << text;

  // 0.1 + 0.2 is not the double nearest 0.3, so it needs all 17 digits to read back as the same
  // value.
  const std::pair<double, const char*> doubles[] = {
      {0.5, "0.5"}, {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"}, {1, "1.0"}, {1e21, "1e+21"},
      {5e-324, "5e-324"}, {0.30000001192092896, "0.30000001192092896"},
  };
  for (auto [value, text] : doubles) EXPECT_EQ(TomlFloatText(value), text) << text;
}

TEST(FloatTextTest, FloatWidthDecidesTheDigits) {
  // The 32-bit float nearest 0.3 needs 17 digits as a double but one as a float.
  EXPECT_EQ(TomlFloatText(0.3f), "0.3");
  EXPECT_EQ(TomlFloatText(static_cast<double>(0.3f)), "0.30000001192092896");
}

TEST(FloatTextTest, NonFiniteValuesUseTomlSpelling) {
  EXPECT_EQ(TomlFloatText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(TomlFloatText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(TomlFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatTextTest, PlainDecimalNeverUsesAnExponent) {
  // Unlike the TOML form, 1 stays "1" and 1e6 becomes "1000000".
  const std::pair<float, const char*> cases[] = {
      {1, "1"}, {1.25f, "1.25"}, {0.5f, "0.5"}, {1.5f, "1.5"}, {2, "2"}, {0.1f, "0.1"},
      {1e6f, "1000000"}, {0.00001f, "0.00001"}, {1.1f, "1.1"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(PlainDecimalText(value), text) << text;
}

}  // namespace
}  // namespace mirolt::config
